#pragma once

// A small anti-aliased polygon filler: enough to draw flat, clean shapes (kits,
// faces) into a 32-bit buffer fast. Each pixel row is sampled on four sub-rows;
// within a sub-row a span covers pixels by its exact horizontal overlap.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kora_renderer {

struct Point {
    float x = 0;
    float y = 0;
};

using Polygon = std::vector<Point>;

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}
// 0x00RRGGBB made opaque.
inline uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }
// The colour a fraction t (0..1) of the way from a to b.
uint32_t Mix(uint32_t a, uint32_t b, float t);
// rgb darkened (f < 1) or lightened towards white (f > 1).
uint32_t Shade(uint32_t rgb, float f);

class Canvas {
public:
    Canvas(uint32_t* pixels, int width, int height, int stride)
        : m_pPixels(pixels), m_iWidth(width), m_iHeight(height), m_iStride(stride) {}

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    uint32_t* Row(int y) const { return m_pPixels + static_cast<ptrdiff_t>(y) * m_iStride; }

    void Clear(uint32_t argb);
    // Fills a polygon (even-odd rule); colour(x, y) gives the opaque colour at a
    // pixel centre. Edges are blended by their coverage.
    template <class ColourAt>
    void Fill(const Polygon& polygon, ColourAt colour)
    {
        int y0 = 0, y1 = 0, x0 = 0, x1 = 0;
        if (!Coverage(polygon, y0, y1, x0, x1))
            return;
        for (int y = y0; y <= y1; ++y) {
            if (!CoverRow(polygon, y, x0, x1))
                continue;
            uint32_t* row = Row(y);
            for (int x = x0; x <= x1; ++x) {
                const float cover = m_aCoverage[static_cast<size_t>(x)];
                if (cover <= 0.003f)
                    continue;
                const uint32_t c = colour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                row[x] = cover >= 0.997f ? c : Mix(row[x], c, cover);
            }
        }
    }
    void Fill(const Polygon& polygon, uint32_t argb)
    {
        Fill(polygon, [argb](float, float) { return argb; });
    }

    // Where a shape of the given size in design units lands, centred and scaled to
    // fit with a margin; design coordinates go through Map.
    void SetDesignBox(float designWidth, float designHeight, float margin);
    Point Map(float x, float y) const { return {m_fOffsetX + x * m_fScale, m_fOffsetY + y * m_fScale}; }
    Point Unmap(float x, float y) const { return {(x - m_fOffsetX) / m_fScale, (y - m_fOffsetY) / m_fScale}; }
    float Scale() const { return m_fScale; }
    // A polygon given in design units.
    Polygon Design(std::initializer_list<Point> points) const;
    // An ellipse in design units, as a polygon of n corners.
    Polygon Ellipse(float cx, float cy, float rx, float ry, int n = 48) const;

private:
    // The polygon's pixel box within the canvas; false when it has none.
    bool Coverage(const Polygon& polygon, int& y0, int& y1, int& x0, int& x1);
    // The coverage of row y between x0 and x1; false when the polygon misses it.
    bool CoverRow(const Polygon& polygon, int y, int x0, int x1);

    uint32_t* m_pPixels;
    int m_iWidth;
    int m_iHeight;
    int m_iStride;
    float m_fScale = 1;
    float m_fOffsetX = 0;
    float m_fOffsetY = 0;
    std::vector<float> m_aCoverage;  // one row, reused
    std::vector<float> m_aCrossings;
};

}  // namespace kora_renderer
