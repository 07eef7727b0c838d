/*
 * Implements the canvas's even-odd polygon filler and its colour helpers. Fill asks Coverage for
 * the polygon's clipped pixel box, which also sizes the shared coverage row. It then asks CoverRow
 * for each row: CoverRow samples four sub-rows, pairs the sorted edge crossings of each, and adds
 * every span's horizontal overlap, a quarter per sub-row. Mix blends in 8-bit fixed point, and
 * Shade builds on it. SetDesignBox sets the scale and offset that Map applies to Design and
 * Ellipse points.
 */
#include "renderer/Raster.h"

#include <algorithm>
#include <cmath>

namespace kora_renderer {

namespace {

constexpr int kSubRows = 4;

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

uint32_t Mix(uint32_t a, uint32_t b, float t)
{
    // Fixed point: this runs for every edge pixel and every shaded one.
    const int w = static_cast<int>(std::clamp(t, 0.0f, 1.0f) * 256.0f + 0.5f);
    const auto lerp = [w](uint32_t x, uint32_t y) {
        const int xi = static_cast<int>(x), yi = static_cast<int>(y);
        // Rounded per channel. With x = 0, y = 255 and w = 128: (255 * 128 + 128) >> 8 = 128.
        return static_cast<uint32_t>(xi + (((yi - xi) * w + 128) >> 8));
    };
    return Argb(lerp(Channel(a, 24), Channel(b, 24)), lerp(Channel(a, 16), Channel(b, 16)),
                lerp(Channel(a, 8), Channel(b, 8)), lerp(Channel(a, 0), Channel(b, 0)));
}

// The result is always opaque. f = 0.75 mixes 25% towards black; f = 1.5 goes halfway to white;
// any f of 2 or above gives white.
uint32_t Shade(uint32_t rgb, float f)
{
    if (f <= 1)
        return Mix(Opaque(rgb), 0xFF000000u, 1 - f);
    return Mix(Opaque(rgb), 0xFFFFFFFFu, std::min(f - 1, 1.0f));
}

void Canvas::Clear(uint32_t argb)
{
    for (int y = 0; y < m_iHeight; ++y)
        std::fill_n(Row(y), m_iWidth, argb);
}

bool Canvas::Coverage(const Polygon& polygon, int& y0, int& y1, int& x0, int& x1)
{
    if (polygon.size() < 3 || m_iWidth <= 0 || m_iHeight <= 0)
        return false;
    float minY = polygon[0].y, maxY = polygon[0].y, minX = polygon[0].x, maxX = polygon[0].x;
    for (const Point& p : polygon) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The float extremes are widened to whole pixels and clipped to the canvas.
    y0 = std::max(0, static_cast<int>(std::floor(minY)));
    y1 = std::min(m_iHeight - 1, static_cast<int>(std::ceil(maxY)));
    x0 = std::max(0, static_cast<int>(std::floor(minX)));
    x1 = std::min(m_iWidth - 1, static_cast<int>(std::ceil(maxX)));
    if (y0 > y1 || x0 > x1)
        return false;
    // Grows only, to width + 1. Since x1 is at most width - 1, every index stays in range.
    if (m_aCoverage.size() < static_cast<size_t>(m_iWidth) + 1)
        m_aCoverage.assign(static_cast<size_t>(m_iWidth) + 1, 0.0f);
    return true;
}

bool Canvas::CoverRow(const Polygon& polygon, int y, int x0, int x1)
{
    // Clears only the box's columns; Fill reads no others.
    std::fill(m_aCoverage.begin() + x0, m_aCoverage.begin() + x1 + 1, 0.0f);
    const float right = static_cast<float>(m_iWidth);
    bool any = false;
    for (int k = 0; k < kSubRows; ++k) {
        // Sub-row centres fall at y + 0.125, 0.375, 0.625 and 0.875.
        const float sy = static_cast<float>(y) + (static_cast<float>(k) + 0.5f) / kSubRows;
        m_aCrossings.clear();
        for (size_t i = 0, n = polygon.size(); i < n; ++i) {
            const Point& p = polygon[i];
            const Point& q = polygon[i + 1 == n ? 0 : i + 1];
            // The half-open test counts a vertex shared by two edges once. It skips horizontal
            // edges, so the division below never has a zero denominator.
            if ((p.y <= sy && sy < q.y) || (q.y <= sy && sy < p.y))
                m_aCrossings.push_back(p.x + (sy - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(m_aCrossings.begin(), m_aCrossings.end());
        // Sorted crossings taken in pairs give the even-odd inside spans; an unpaired last
        // crossing is ignored.
        for (size_t i = 0; i + 1 < m_aCrossings.size(); i += 2) {
            const float a = std::clamp(m_aCrossings[i], 0.0f, right);
            const float b = std::clamp(m_aCrossings[i + 1], 0.0f, right);
            if (b <= a)
                continue;
            any = true;
            const int ia = static_cast<int>(a);
            // Capped so that a span ending exactly at the right edge credits the last pixel: b =
            // width gives ib = width - 1 and a full share.
            const int ib = std::min(static_cast<int>(b), m_iWidth - 1);
            if (ia == ib) {
                m_aCoverage[static_cast<size_t>(ia)] += (b - a) / kSubRows;
                continue;
            }
            // For the span 2.25..4.5, pixel 2 gets 0.75/4, pixel 3 gets 1/4 and pixel 4 gets
            // 0.5/4.
            m_aCoverage[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - a) / kSubRows;
            for (int x = ia + 1; x < ib; ++x)
                m_aCoverage[static_cast<size_t>(x)] += 1.0f / kSubRows;
            m_aCoverage[static_cast<size_t>(ib)] += (b - static_cast<float>(ib)) / kSubRows;
        }
    }
    return any;
}

void Canvas::SetDesignBox(float designWidth, float designHeight, float margin)
{
    const float w = static_cast<float>(m_iWidth) - 2 * margin;
    const float h = static_cast<float>(m_iHeight) - 2 * margin;
    // The smaller fit keeps the whole design visible, and the 0.01 floor keeps Unmap finite when
    // the margin uses up the canvas. For a 200x100 canvas, a 100x100 design and margin 10: scale =
    // min(1.8, 0.8) = 0.8, offsetX = 60, offsetY = 10.
    m_fScale = std::max(0.01f, std::min(w / designWidth, h / designHeight));
    m_fOffsetX = (static_cast<float>(m_iWidth) - designWidth * m_fScale) / 2;
    m_fOffsetY = (static_cast<float>(m_iHeight) - designHeight * m_fScale) / 2;
}

Polygon Canvas::Design(std::initializer_list<Point> points) const
{
    Polygon out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back(Map(p.x, p.y));
    return out;
}

Polygon Canvas::Ellipse(float cx, float cy, float rx, float ry, int n) const
{
    Polygon out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // n evenly spaced angles, starting at (cx + rx, cy); with n below 3, Fill draws nothing.
        const float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(Map(cx + rx * std::cos(t), cy + ry * std::sin(t)));
    }
    return out;
}

}  // namespace kora_renderer
