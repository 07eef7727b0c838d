/*
 * Paints a football kit (shirt, shorts and, unless an option turns them off, socks) on a Canvas
 * from the design and colour values of a KoraKitDescription, with a number on the shorts.
 * ShirtColourIndex, ShortsColourIndex and SockColourIndex map a point, given as fractions u and v
 * across a garment, to an index into that garment's colour slots, and design values wrap modulo
 * each garment's design count. PaintKit builds each garment in design units. It fills the garment
 * through a per-pixel callback that unmaps to design units, derives u and v, picks the colour by
 * index, shades it with Light and then outlines it.
 */
#include "renderer/Painters.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kora_renderer {

namespace {

// Shirt families; a design is a family with a count or a twist.
enum class Shirt {
    Plain, VStripes, PinStripes, Hoops, Halves, Quarters, Sash, SashReverse, ChestBand,
    CentreStripe, Chevron, Checks, DiagonalStripes, SidePanels, Yoke, LowerHalf,
    DoubleCentre, SingleHoop, Harlequin, DiagonalSplit, ShoulderStripes, TrimmedSash,
    TrimmedBand, ThreeColourStripes, ThreeColourHoops, DoubleChevron, StripedLower,
    Cross, VerticalThirds, HorizontalThirds, Piping
};

// count is the number of stripes or hoops across the body. Checks use it for columns and count +
// count/3 for rows, and families that do not repeat leave it 0. stripeColour is 1 except for the
// 16-pin-stripe entry, which uses slot 2.
struct ShirtDesign {
    Shirt family;
    int count;             // stripes, hoops or checks
    bool secondSleeves;    // sleeves in the second colour
    int stripeColour = 1;  // colour of stripes and bands
};

// A design number taken modulo kShirtDesigns picks an entry here. Several families appear more
// than once, differing in count or in secondSleeves.
constexpr ShirtDesign kShirts[kShirtDesigns] = {
    {Shirt::Plain, 0, false},          {Shirt::Plain, 0, true},
    {Shirt::VStripes, 5, false},       {Shirt::VStripes, 9, false},
    {Shirt::VStripes, 13, false},      {Shirt::PinStripes, 10, false},
    {Shirt::Hoops, 4, false},          {Shirt::Hoops, 7, false},
    {Shirt::Hoops, 11, false},         {Shirt::Halves, 0, false},
    {Shirt::Quarters, 0, false},       {Shirt::Sash, 0, false},
    {Shirt::SashReverse, 0, false},    {Shirt::ChestBand, 0, false},
    {Shirt::CentreStripe, 0, false},   {Shirt::Chevron, 0, false},
    {Shirt::Checks, 6, false},         {Shirt::Checks, 10, false},
    {Shirt::DiagonalStripes, 6, false}, {Shirt::SidePanels, 0, false},
    {Shirt::Yoke, 0, false},           {Shirt::LowerHalf, 0, false},
    {Shirt::DoubleCentre, 0, false},   {Shirt::SingleHoop, 0, false},
    {Shirt::Harlequin, 0, false},      {Shirt::DiagonalSplit, 0, false},
    {Shirt::ShoulderStripes, 0, false}, {Shirt::VStripes, 9, true},
    {Shirt::Hoops, 7, true},           {Shirt::Halves, 0, true},
    {Shirt::TrimmedSash, 0, false},    {Shirt::TrimmedBand, 0, false},
    {Shirt::ThreeColourStripes, 9, false}, {Shirt::ThreeColourHoops, 9, false},
    {Shirt::Quarters, 0, true},        {Shirt::CentreStripe, 0, true},
    {Shirt::DoubleChevron, 0, false},  {Shirt::PinStripes, 16, false, 2},
    {Shirt::StripedLower, 9, false},   {Shirt::Cross, 0, false},
    {Shirt::VerticalThirds, 0, false}, {Shirt::HorizontalThirds, 0, false},
    {Shirt::Piping, 0, false},
};

// Returns which of count equal bands t falls in, clamped to 0..count-1. Example: t 0.5 with count
// 5 gives 2; t 1.0 gives 5, clamped to 4; a negative t from a sleeve gives 0.
int Band(float t, int count) { return std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count))), 0, count - 1); }

// Tests whether a lies within width/2 of b on either side; Near(v, 0.3, 0.28) holds for v between
// 0.16 and 0.44.
bool Near(float a, float b, float width) { return std::fabs(a - b) < width / 2; }

}  // namespace

// u runs from 0 to 1 across the shirt body and v from 0 at the neck to 1 at the hem; sleeve points
// have u below 0 or above 1. The result is 0, 1 or 2, a shirt colour slot.
int ShirtColourIndex(uint32_t design, float u, float v, bool sleeve)
{
    const ShirtDesign& d = kShirts[design % kShirtDesigns];
    // Second-colour sleeves override the body pattern. For halves, each sleeve takes the colour
    // opposite its own half: the left sleeve (u < 0.5) gets 1 while the left body half gets 0.
    if (sleeve && d.secondSleeves)
        return d.family == Shirt::Halves ? (u < 0.5f ? 1 : 0) : 1;
    const int s = d.stripeColour;
    switch (d.family) {
    case Shirt::Plain:
        return 0;
    case Shirt::VStripes:
        return Band(u, d.count) % 2 ? s : 0;
    case Shirt::PinStripes: {
        const float f = u * static_cast<float>(d.count);
        // A pin stripe is the first 14% of each of count bands; with count 10 the stripes lie at u
        // 0–0.014, 0.1–0.114, and so on.
        return f - std::floor(f) < 0.14f ? s : 0;
    }
    case Shirt::Hoops:
        return Band(v, d.count) % 2 ? s : 0;
    case Shirt::Halves:
        return u < 0.5f ? 0 : 1;
    case Shirt::Quarters:
        return (u < 0.5f) == (v < 0.45f) ? 0 : 1;
    case Shirt::Sash:
        // The sash runs from top left to bottom right of the picture along v = 1.1u - 0.05 and is
        // 0.28 tall in v; SashReverse mirrors it.
        return Near(v, u * 1.1f - 0.05f, 0.28f) ? 1 : 0;
    case Shirt::SashReverse:
        return Near(v, (1 - u) * 1.1f - 0.05f, 0.28f) ? 1 : 0;
    case Shirt::ChestBand:
        return v > 0.24f && v < 0.42f ? 1 : 0;
    case Shirt::CentreStripe:
        return Near(u, 0.5f, 0.26f) ? 1 : 0;
    case Shirt::Chevron:
        // The chevron's centre line is v = 0.43 - 0.5|u - 0.5|: 0.43 at the middle and 0.18 at the
        // sides, so it points down.
        return Near(v, 0.18f + std::fabs(u - 0.5f) * -0.5f + 0.25f, 0.16f) ? 1 : 0;
    case Shirt::Checks:
        // Rows outnumber columns because the body is taller than it is wide: count 6 gives 8 rows
        // and count 10 gives 13.
        return (Band(u, d.count) + Band(v, d.count + d.count / 3)) % 2 ? 1 : 0;
    case Shirt::DiagonalStripes: {
        // With count 6, t = 3(u + v), so the colour changes every third of u + v along the
        // diagonal.
        const float t = (u + v) * static_cast<float>(d.count) / 2;
        return static_cast<int>(std::floor(t)) % 2 ? 1 : 0;
    }
    case Shirt::SidePanels:
        // Side panels are the only single-colour family here that also paints the sleeves in
        // colour 1.
        return sleeve || u < 0.16f || u > 0.84f ? 1 : 0;
    case Shirt::Yoke:
        return v < 0.22f ? 1 : 0;
    case Shirt::LowerHalf:
        return v > 0.5f ? 1 : 0;
    case Shirt::DoubleCentre:
        return Near(u, 0.4f, 0.09f) || Near(u, 0.6f, 0.09f) ? 1 : 0;
    case Shirt::SingleHoop:
        return v > 0.45f && v < 0.6f ? 1 : 0;
    case Shirt::Harlequin: {
        // Two families of diagonal lines cross, and the parity of their band sum alternates in
        // diamonds.
        const float a = u * 4 + v * 3, b = u * 4 - v * 3;
        return (static_cast<int>(std::floor(a)) + static_cast<int>(std::floor(b))) % 2 ? 1 : 0;
    }
    case Shirt::DiagonalSplit:
        return v > 1 - u ? 1 : 0;
    case Shirt::ShoulderStripes:
        // Shoulder stripes exist only on the sleeves, as two narrow bands at v 0.12 and 0.2.
        return sleeve && (Near(v, 0.12f, 0.05f) || Near(v, 0.2f, 0.05f)) ? 1 : 0;
    case Shirt::TrimmedSash:
        // The sash core, 0.2 wide, takes colour 1, and a margin out to 0.3 takes colour 2, which
        // edges it; TrimmedBand follows the same pattern horizontally.
        if (Near(v, u * 1.1f - 0.05f, 0.2f))
            return 1;
        return Near(v, u * 1.1f - 0.05f, 0.3f) ? 2 : 0;
    case Shirt::TrimmedBand:
        if (v > 0.27f && v < 0.39f)
            return 1;
        return v > 0.24f && v < 0.42f ? 2 : 0;
    case Shirt::ThreeColourStripes:
        // Band % 4 cycles through base, colour 1, base, colour 2, so both stripe colours alternate
        // with the base.
        return Band(u, d.count) % 4 == 1 ? 1 : (Band(u, d.count) % 4 == 3 ? 2 : 0);
    case Shirt::ThreeColourHoops:
        return Band(v, d.count) % 4 == 1 ? 1 : (Band(v, d.count) % 4 == 3 ? 2 : 0);
    case Shirt::DoubleChevron: {
        const float c = 0.43f - std::fabs(u - 0.5f) * 0.5f;
        return Near(v, c, 0.1f) || Near(v, c + 0.16f, 0.1f) ? 1 : 0;
    }
    case Shirt::StripedLower:
        // The stripes appear only below v 0.4, so the upper chest stays plain.
        return v > 0.4f && Band(u, d.count) % 2 ? 1 : 0;
    case Shirt::Cross:
        return Near(u, 0.4f, 0.14f) || Near(v, 0.38f, 0.14f) ? 1 : 0;
    case Shirt::VerticalThirds:
        return u < 1.0f / 3 ? 0 : (u < 2.0f / 3 ? 1 : 2);
    case Shirt::HorizontalThirds:
        return v < 1.0f / 3 ? 0 : (v < 2.0f / 3 ? 1 : 2);
    case Shirt::Piping:
        // On the body, piping runs down both edges in colour 1, while the sleeves are painted
        // entirely in colour 2.
        return (!sleeve && (Near(u, 0.03f, 0.05f) || Near(u, 0.97f, 0.05f))) ? 1 : (sleeve ? 2 : 0);
    }
    return 0;
}

// u runs from 0 to 1 across the shorts and v from 0 at the waist to 1 at the leg bottoms.
int ShortsColourIndex(uint32_t design, float u, float v)
{
    // The side strip is the outer 7% on each side.
    const bool side = u < 0.07f || u > 0.93f;
    switch (design % kShortsDesigns) {
    case 0: return 0;
    case 1: return side ? 1 : 0;
    case 2: return side ? 2 : 0;
    case 3: return v > 0.82f ? 1 : 0;
    case 4: return u < 0.5f ? 1 : 0;
    // Two thin lines run down each side: the outer one at 2–5% and 95–98% in colour 1, and the
    // inner one at 7–10% and 90–93% in colour 2.
    case 5: return (u > 0.02f && u < 0.05f) || (u > 0.95f && u < 0.98f) ? 1 : ((u > 0.07f && u < 0.1f) || (u > 0.9f && u < 0.93f) ? 2 : 0);
    case 6: return v < 0.12f ? 2 : 0;
    // The hem band in colour 2 takes precedence over the side strips.
    case 7: return v > 0.84f ? 2 : (side ? 1 : 0);
    case 8: return u < 0.2f || u > 0.8f ? 1 : 0;
    case 9: return Band(u, 9) % 2 ? 1 : 0;
    case 10: return Band(v, 5) % 2 ? 1 : 0;
    // On each half, the area below a line rising from v 0.3 at the outer edge is coloured; at u
    // 0.5 that line is at v 1.1, so the result is a triangle at each outer lower corner.
    case 11: return (u < 0.5f ? v > 1.6f * u + 0.3f : v > 1.6f * (1 - u) + 0.3f) ? 1 : 0;
    case 12: return v < 0.12f || v > 0.84f ? 1 : 0;
    }
    return 0;
}

// v runs from 0 at the top of the sock down to the foot.
int SockColourIndex(uint32_t design, float v)
{
    switch (design % kSockDesigns) {
    case 0: return 0;
    case 1: return v < 0.22f ? 1 : 0;
    // The upper 60% is split into 10 bands, and the odd bands 1, 3 and 5 take colour 1.
    case 2: return v < 0.6f && Band(v, 10) % 2 ? 1 : 0;
    case 3: return v < 0.22f ? 1 : (v > 0.27f && v < 0.32f ? 1 : 0);
    }
    return 0;
}

namespace {

// Seven-segment digits: segments a..g as bits 0..6.
constexpr uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// digit must be 0–9 because it indexes the segment table. Each segment is a rectangle in design
// units inside the w by h box at (x, y), with a stroke of 22% of w. Where segments meet, they
// overlap.
void PaintDigit(Canvas& canvas, int digit, float x, float y, float w, float h, uint32_t colour)
{
    const float t = w * 0.22f;  // stroke
    const float mid = y + h / 2;
    struct Seg { float x0, y0, x1, y1; };
    const Seg segs[7] = {
        {x, y, x + w, y + t},                    // a
        {x + w - t, y, x + w, mid},              // b
        {x + w - t, mid, x + w, y + h},          // c
        {x, y + h - t, x + w, y + h},            // d
        {x, mid, x + t, y + h},                  // e
        {x, y, x + t, mid},                      // f
        {x, mid - t / 2, x + w, mid + t / 2},    // g
    };
    // A segment is filled only when its bit is set in the digit's mask.
    for (int s = 0; s < 7; ++s)
        if (kDigitSegments[digit] & (1 << s))
            canvas.Fill(canvas.Design({{segs[s].x0, segs[s].y0}, {segs[s].x1, segs[s].y0},
                                       {segs[s].x1, segs[s].y1}, {segs[s].x0, segs[s].y1}}), colour);
}

// A thin dark line around a shape, so that a kit in the background's colour still
// shows its outline.
void Outline(Canvas& canvas, const Polygon& shape, uint32_t colour, float width)
{
    // Each edge, including the closing one from the last point back to the first, becomes a
    // rectangle of the given width centred on the edge and extended width/2 past both ends so the
    // corners overlap. The shape's points are already in canvas coordinates, so width is in canvas
    // units.
    for (size_t i = 0; i < shape.size(); ++i) {
        const Point& p = shape[i];
        const Point& q = shape[(i + 1) % shape.size()];
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Near-zero-length edges are skipped because len is a divisor below.
        if (len < 0.01f)
            continue;
        // n is the edge normal scaled to half the width, and e is the edge direction scaled the
        // same way.
        const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        const float ex = dx / len * width / 2, ey = dy / len * width / 2;
        canvas.Fill({{p.x - ex + nx, p.y - ey + ny}, {q.x + ex + nx, q.y + ey + ny},
                     {q.x + ex - nx, q.y + ey - ny}, {p.x - ex - nx, p.y - ey - ny}}, colour);
    }
}

Point Lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Light from the front: the middle of a part a little brighter than its sides.
float Light(float u) { return 1.0f - 0.2f * (2 * u - 1) * (2 * u - 1); }

}  // namespace

// k is indexed by the KORA_KIT_* constants, and each garment's colours sit in consecutive slots
// starting at its *_COLOUR value. The design box is 262 tall with socks and 212 without, so the
// shirt and shorts keep the same design coordinates either way.
void PaintKit(Canvas& canvas, const KoraKitDescription& kit, uint32_t number, uint32_t options)
{
    const uint32_t* k = kit.values;
    const bool socks = (options & KORA_KIT_OPTION_NO_SOCKS) == 0;
    canvas.SetDesignBox(200, socks ? 262 : 212, 4);
    const uint32_t outline = 0xFF303030u;
    // The outline is at least 1 canvas unit wide; otherwise its width is 1.2 times the canvas
    // scale.
    const float lineWidth = std::max(1.0f, canvas.Scale() * 1.2f);

    // Shirt, in design units: a short-sleeved front with a V neck.
    const Point neckL{78, 18}, neckR{122, 18}, shoulderL{56, 23}, shoulderR{144, 23};
    const Point sleeveTopL{28, 40}, sleeveEndL{16, 78}, sleeveInL{44, 87}, armpitL{54, 64};
    const Point sleeveTopR{172, 40}, sleeveEndR{184, 78}, sleeveInR{156, 87}, armpitR{146, 64};
    // The outline runs from the left neck corner round the left sleeve, along the hem, round the
    // right sleeve, and back to the V point at (100, 32).
    const Polygon shirt = canvas.Design({neckL, shoulderL, sleeveTopL, sleeveEndL, sleeveInL, armpitL, {54, 140},
                                         {146, 140}, armpitR, sleeveInR, sleeveEndR, sleeveTopR, shoulderR, neckR,
                                         {100, 32}});
    const uint32_t shirtDesign = k[KORA_KIT_SHIRT_DESIGN];
    const uint32_t shirtColours[3] = {k[KORA_KIT_SHIRT_COLOUR], k[KORA_KIT_SHIRT_COLOUR + 1], k[KORA_KIT_SHIRT_COLOUR + 2]};
    // The inside of the back, seen through the neck.
    canvas.Fill(canvas.Design({neckL, {90, 13}, {110, 13}, neckR, {100, 32}}), Shade(shirtColours[0], 0.62f));
    // The shirt is filled after the inside of the back, so the dark shade shows only within the V
    // opening.
    canvas.Fill(shirt, [&](float x, float y) {
        const Point d = canvas.Unmap(x, y);
        // u is 0 at x 54 and 1 at x 146 (the 92-unit body), and v is 0 at y 18 and 1 at the hem at
        // y 140. Example: (100, 79) gives u 0.5 and v 0.5.
        const float u = (d.x - 54) / 92, v = (d.y - 18) / 122;
        const bool sleeve = d.x < 53.5f || d.x > 146.5f;
        const int index = ShirtColourIndex(shirtDesign, u, v, sleeve);
        // Light is applied to the clamped u, so each sleeve is shaded like the body's edge at 0.8.
        return Shade(shirtColours[index], Light(std::clamp(u, 0.0f, 1.0f)));
    });
    Outline(canvas, shirt, outline, lineWidth);
    // Collar and cuffs in the trim colour.
    const uint32_t trim = Shade(shirtColours[2], 1.0f);
    // The collar V uses the trim colour, which is the third shirt colour.
    canvas.Fill(canvas.Design({{74, 17}, {100, 36}, {126, 17}, {120, 16}, {100, 29}, {80, 16}}), trim);
    for (const auto& [end, in, top, pit] : {std::tuple{sleeveEndL, sleeveInL, sleeveTopL, armpitL},
                                            std::tuple{sleeveEndR, sleeveInR, sleeveTopR, armpitR}}) {
        // Each cuff is a quad from the sleeve end and its inner corner up to 13% of the way toward
        // the shoulder top and 30% toward the armpit.
        const Point a = Lerp(end, top, 0.13f), b = Lerp(in, pit, 0.3f);
        const Polygon cuff = canvas.Design({end, in, b, a});
        canvas.Fill(cuff, trim);
        Outline(canvas, cuff, outline, lineWidth * 0.7f);
    }

    // The badge, a small shield in the trim colour around the second colour.
    const uint32_t position = k[KORA_KIT_BADGE_POSITION] % 4;
    // Position 3 means no badge. Position 0 puts it at x 122 (right of the picture), 1 at the
    // centre and 2 at x 78.
    if (position != 3) {
        const float bx = position == 0 ? 122 : (position == 1 ? 100 : 78), by = 44;
        // The outer shield is filled in the outline colour, and the inner one sits 1.5 units
        // inside it.
        canvas.Fill(canvas.Design({{bx - 8, by}, {bx + 8, by}, {bx + 8, by + 9}, {bx, by + 16}, {bx - 8, by + 9}}), outline);
        // The inner colour is the second shirt colour, unless it equals the first, in which case
        // the third is used, so the badge stays visible on a single-colour shirt.
        canvas.Fill(canvas.Design({{bx - 6.5f, by + 1.5f}, {bx + 6.5f, by + 1.5f}, {bx + 6.5f, by + 8.5f}, {bx, by + 14},
                                   {bx - 6.5f, by + 8.5f}}),
                    Shade(shirtColours[0] == shirtColours[1] ? shirtColours[2] : shirtColours[1], 1.0f));
    }

    // Shorts.
    const Polygon shorts = canvas.Design({{56, 146}, {144, 146}, {151, 202}, {106, 206}, {100, 182}, {94, 206}, {49, 202}});
    const uint32_t shortsDesign = k[KORA_KIT_SHORTS_DESIGN];
    const uint32_t shortsColours[3] = {k[KORA_KIT_SHORTS_COLOUR], k[KORA_KIT_SHORTS_COLOUR + 1], k[KORA_KIT_SHORTS_COLOUR + 2]};
    canvas.Fill(shorts, [&](float x, float y) {
        const Point d = canvas.Unmap(x, y);
        // u spans x 49 to 151 (102 units) and v spans y 146 to 206 (60 units).
        const float u = (d.x - 49) / 102, v = (d.y - 146) / 60;
        return Shade(shortsColours[ShortsColourIndex(shortsDesign, u, v)], Light(std::clamp(u, 0.0f, 1.0f)));
    });
    Outline(canvas, shorts, outline, lineWidth);
    // A number of 0 paints nothing. n is number % 100, so 123 paints 23 and 100 paints a single 0.
    if (number > 0) {
        const uint32_t colour = Opaque(k[KORA_KIT_NUMBER_COLOUR]);
        const int n = static_cast<int>(number % 100);
        if (n >= 10) {
            // Two 9-wide digits at x 62 and 74 span 62–83, and a single digit at 68 spans 68–77;
            // both are centred near x 72.5 on the left leg.
            PaintDigit(canvas, n / 10, 62, 162, 9, 16, colour);
            PaintDigit(canvas, n % 10, 74, 162, 9, 16, colour);
        } else {
            PaintDigit(canvas, n, 68, 162, 9, 16, colour);
        }
    }

    if (!socks)
        return;
    const uint32_t sockDesign = k[KORA_KIT_SOCKS_DESIGN];
    const uint32_t sockColours[2] = {k[KORA_KIT_SOCKS_COLOUR], k[KORA_KIT_SOCKS_COLOUR + 1]};
    for (const float cx : {73.0f, 127.0f}) {
        // The leg tapers from 26 units wide at y 212 down to the foot at y 250.
        Polygon sock = canvas.Design({{cx - 13, 212}, {cx + 13, 212}, {cx + 11, 250}});
        const Polygon foot = canvas.Ellipse(cx, 250, 11, 7, 24);
        // Leg and foot as one outline: the foot's lower half closes the leg.
        for (size_t i = 0; i <= foot.size() / 2; ++i)
            sock.push_back(foot[i]);
        // After the first half of the foot ellipse's points, this point at the foot's left edge
        // closes the outline back toward the leg's top left corner.
        sock.push_back(canvas.Map(cx - 11, 250));
        canvas.Fill(sock, [&](float x, float y) {
            const Point d = canvas.Unmap(x, y);
            // v is 0 at y 212 and 1 at y 257, the bottom of the foot (250 + 7), and u runs across
            // the leg's 26-unit top.
            const float v = (d.y - 212) / 45, u = (d.x - cx + 13) / 26;
            return Shade(sockColours[SockColourIndex(sockDesign, v)], Light(std::clamp(u, 0.0f, 1.0f)));
        });
        Outline(canvas, sock, outline, lineWidth);
    }
}

}  // namespace kora_renderer
