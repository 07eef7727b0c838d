#pragma once

// A small anti-aliased polygon filler: enough to draw flat, clean shapes (kits,
// faces) into a 32-bit buffer fast. Each pixel row is sampled on four sub-rows;
// within a sub-row a span covers pixels by its exact horizontal overlap.

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Fills a polygon (even-odd rule); colour gives the opaque colour at a pixel
    // centre. Edges are blended by their coverage.
    void Fill(const Polygon& polygon, const std::function<uint32_t(float x, float y)>& colour);
    void Fill(const Polygon& polygon, uint32_t argb);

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
