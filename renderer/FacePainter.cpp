/*
 * Paints a player's head-and-shoulders portrait on a Canvas in a 200-by-200 design box, using a
 * KoraFace's skin, hair colour, hair style and beard indices, or a look derived from its face id.
 * PaintFace draws back to front: shoulders and collar, the hair that hangs behind the head, then
 * neck, ears, shaded head, beard, eyes, brows, nose and mouth, and last the hair over the head.
 * PaintHair is called twice with the same style, first with behind true and then with it false, so
 * each style is split into a back layer and a front layer. Indices wrap: skin and hair colour
 * modulo 8, style modulo 16, beard modulo 8.
 */
#include "renderer/Painters.h"

#include <algorithm>
#include <cmath>

namespace kora_renderer {

namespace {

// Skin tones are picked by face.skin % 8 and passed to Shade and Mix as they are, while hair
// colours go through Opaque first; both tables are written without the 0xFF top byte that the
// literal colours below carry.
constexpr uint32_t kSkin[8] = {0xF3D5C0, 0xEBC3A4, 0xDDAA85, 0xC98E65, 0xA8714A, 0x8A5635, 0x6B4028, 0x4E2E1C};
constexpr uint32_t kHair[8] = {0x1A1410, 0x3B2414, 0x5E3A1E, 0x8A6238, 0xD8B86A, 0xA4471E, 0x8E8E8E, 0xDCDCDC};

// Points of an ellipse arc in design units, from angle a0 to a1 (radians, y down).
void Arc(const Canvas& canvas, Polygon& out, float cx, float cy, float rx, float ry, float a0, float a1, int n)
{
    // Emits n + 1 points so that both end angles are included. When a0 is greater than a1 the arc
    // runs backwards, which PaintBeard uses to trace the inner edge of a band in reverse.
    for (int i = 0; i <= n; ++i) {
        const float t = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(canvas.Map(cx + rx * std::cos(t), cy + ry * std::sin(t)));
    }
}

constexpr float kPi = 3.14159265f;
// The head ellipse is centred at (100, 92) with radii 42 and 54 in design units; hair, beard, ears
// and features are all placed relative to it.
constexpr float kHeadX = 100, kHeadY = 92, kHeadRx = 42, kHeadRy = 54;

// Hair over the top of the head: an arc a little outside the head from one side
// to the other, back along a hairline. volume: how far it stands off the head;
// hairline: how low the front comes (0 high, 1 low); side: how far down the sides.
Polygon HairCap(const Canvas& canvas, float volume, float hairline, float side, int bumps)
{
    Polygon cap;
    // With y pointing down, angle pi is the head's left edge, 1.5 pi its top and 2 pi its right
    // edge, and side pushes both ends below the horizontal. Example: side 0.1 gives a0 = 0.9 pi
    // and a1 = 2.1 pi.
    const float a0 = kPi * (1.0f - side), a1 = kPi * (2.0f + side);
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
        const float t = a0 + (a1 - a0) * static_cast<float>(i) / n;
        float r = volume;
        // A nonzero bumps adds up to 3 units of radius in |sin| lobes, which gives the ridged
        // outline of the curly, afro, spiky and dreadlock caps.
        if (bumps > 0)
            r += 3.0f * std::fabs(std::sin(t * static_cast<float>(bumps)));
        // The cap's arc is centred 6 units above the head centre, so it sits higher on the crown
        // than on the sides.
        cap.push_back(canvas.Map(kHeadX + (kHeadRx + r) * std::cos(t), kHeadY - 6 + (kHeadRy + r) * std::sin(t)));
    }
    // The hairline, from the right temple over the forehead to the left one.
    const float top = kHeadY - kHeadRy + 14 + 14 * hairline;
    const float sideY = kHeadY - 14 + 40 * side;
    cap.push_back(canvas.Map(kHeadX + kHeadRx - 3, sideY));
    cap.push_back(canvas.Map(kHeadX + kHeadRx - 8, top + 4));
    cap.push_back(canvas.Map(kHeadX + 18, top));
    cap.push_back(canvas.Map(kHeadX - 18, top));
    cap.push_back(canvas.Map(kHeadX - kHeadRx + 8, top + 4));
    cap.push_back(canvas.Map(kHeadX - kHeadRx + 3, sideY));
    return cap;
}

void PaintHair(Canvas& canvas, uint32_t style, uint32_t colour, bool behind)
{
    // Every case returns, and each case paints only in the layer that matches behind; styles with
    // no back layer draw nothing on the first call.
    switch (style % 16) {
    case 0:  // shaved
        return;
    case 1:  // buzz cut
        if (!behind)
            canvas.Fill(HairCap(canvas, 0.5f, 0.3f, 0.05f, 0), Mix(colour, 0xFF000000u, 0.1f));
        return;
    case 2:  // short
        if (!behind)
            canvas.Fill(HairCap(canvas, 3, 0.25f, 0.1f, 0), colour);
        return;
    case 3:  // short with a fringe
        if (!behind)
            canvas.Fill(HairCap(canvas, 4, 0.55f, 0.12f, 0), colour);
        return;
    case 4:  // receding
        if (!behind)
            canvas.Fill(HairCap(canvas, 2, -0.4f, 0.12f, 0), colour);
        return;
    case 5:  // curly
        if (!behind)
            canvas.Fill(HairCap(canvas, 5, 0.3f, 0.15f, 9), colour);
        return;
    case 6:  // afro
        // The afro's back layer is a large ellipse above the head centre. Because the head is
        // painted over it, only the part around and above the head stays visible.
        if (behind)
            canvas.Fill(canvas.Ellipse(kHeadX, kHeadY - 26, 58, 52), colour);
        else
            canvas.Fill(HairCap(canvas, 8, 0.2f, 0.1f, 12), colour);
        return;
    case 7:  // long
        if (behind)
            canvas.Fill(canvas.Design({{52, 70}, {148, 70}, {154, 160}, {46, 160}}), Mix(colour, 0xFF000000u, 0.15f));
        else
            canvas.Fill(HairCap(canvas, 5, 0.35f, 0.3f, 0), colour);
        return;
    case 8:  // shoulder length
        if (behind)
            canvas.Fill(canvas.Design({{54, 70}, {146, 70}, {150, 132}, {50, 132}}), Mix(colour, 0xFF000000u, 0.15f));
        else
            canvas.Fill(HairCap(canvas, 4, 0.4f, 0.25f, 0), colour);
        return;
    case 9:  // crest down the middle
        if (!behind) {
            // For the crest, the shaved sides are the hair colour mixed 0.55 with a skin-like
            // tone, and the crest polygon rises above the cap to y 22.
            canvas.Fill(HairCap(canvas, 0.3f, 0.3f, 0.05f, 0), Mix(colour, 0xFFE8C8B0u, 0.55f));
            canvas.Fill(canvas.Design({{92, 48}, {108, 48}, {106, 26}, {100, 22}, {94, 26}}), colour);
        }
        return;
    case 10:  // spiky
        if (!behind)
            canvas.Fill(HairCap(canvas, 7, 0.25f, 0.08f, 16), colour);
        return;
    case 11:  // side parting
        if (!behind) {
            canvas.Fill(HairCap(canvas, 4, 0.3f, 0.1f, 0), colour);
            // The parting is a thin slanted strip mixed 0.2 toward white, drawn over the cap.
            canvas.Fill(canvas.Design({{78, 36}, {80, 36}, {84, 54}, {82, 54}}), Mix(colour, 0xFFFFFFFFu, 0.2f));
        }
        return;
    case 12:  // pony tail
        if (behind)
            canvas.Fill(canvas.Design({{134, 70}, {150, 80}, {156, 130}, {144, 132}}), colour);
        else
            canvas.Fill(HairCap(canvas, 3, 0.2f, 0.1f, 0), colour);
        return;
    case 13:  // dreadlocks
        if (behind)
            for (int i = 0; i < 8; ++i) {
                const float x = 52 + static_cast<float>(i) * 13.5f;
                canvas.Fill(canvas.Design({{x, 72}, {x + 8, 72}, {x + 7, 150}, {x + 1, 150}}), colour);
            }
        else
            canvas.Fill(HairCap(canvas, 5, 0.3f, 0.2f, 7), colour);
        return;
    case 14:  // bald crown, hair at the sides
        if (!behind) {
            // This style has no cap, only two patches just inside the head outline at the temples.
            canvas.Fill(canvas.Design({{56, 70}, {62, 70}, {64, 106}, {58, 108}}), colour);
            canvas.Fill(canvas.Design({{144, 70}, {138, 70}, {136, 106}, {142, 108}}), colour);
        }
        return;
    case 15:  // quiff
        if (!behind) {
            canvas.Fill(HairCap(canvas, 3, 0.2f, 0.1f, 0), colour);
            // The quiff ellipse sits over the forehead at x 96, slightly left of the head centre.
            canvas.Fill(canvas.Ellipse(96, 40, 30, 14), colour);
        }
        return;
    }
}

void PaintBeard(Canvas& canvas, uint32_t beard, uint32_t hair, uint32_t skin)
{
    // Stubble is the opaque skin mixed 0.35 with the hair colour, so it reads as a shadow rather
    // than as solid hair.
    const uint32_t stubble = Mix(Opaque(skin), hair, 0.35f);
    const Polygon moustache = canvas.Design({{86, 119}, {114, 119}, {116, 126}, {100, 123}, {84, 126}});
    const Polygon goatee = canvas.Design({{92, 134}, {108, 134}, {106, 148}, {100, 150}, {94, 148}});
    Polygon jaw;
    // The jaw arc from 0.05 pi to 0.95 pi traces the lower half of the head from right to left.
    // The full shape then returns across through four points dipping to y 128, so it covers the
    // chin and cheeks up to around the mouth.
    Arc(canvas, jaw, kHeadX, kHeadY, kHeadRx, kHeadRy, 0.05f * kPi, 0.95f * kPi, 24);
    Polygon full = jaw;
    full.push_back(canvas.Map(62, 108));
    full.push_back(canvas.Map(90, 128));
    full.push_back(canvas.Map(110, 128));
    full.push_back(canvas.Map(138, 108));
    // Beard wraps modulo 8. All the shapes are built before the switch, even for case 0.
    switch (beard % 8) {
    case 0:
        return;
    case 1:
        canvas.Fill(full, stubble);
        return;
    case 2:
        canvas.Fill(moustache, hair);
        return;
    case 3:
        canvas.Fill(goatee, hair);
        return;
    case 4:
        canvas.Fill(full, hair);
        canvas.Fill(moustache, hair);
        return;
    case 5: {
        Polygon strap;
        Arc(canvas, strap, kHeadX, kHeadY, kHeadRx, kHeadRy, 0.02f * kPi, 0.98f * kPi, 24);
        // The inner arc is 6 units smaller and 4 higher, and it is walked backwards. Together with
        // the outer arc it closes a band along the jaw line.
        Arc(canvas, strap, kHeadX, kHeadY - 4, kHeadRx - 6, kHeadRy - 6, 0.98f * kPi, 0.02f * kPi, 24);
        canvas.Fill(strap, hair);
        return;
    }
    case 6:
        canvas.Fill(moustache, hair);
        canvas.Fill(goatee, hair);
        return;
    case 7:
        canvas.Fill(full, hair);
        // Case 7 adds a long point below the chin that reaches y 172, over the collar.
        canvas.Fill(canvas.Design({{80, 140}, {120, 140}, {112, 168}, {100, 172}, {88, 168}}), hair);
        canvas.Fill(moustache, hair);
        return;
    }
}

}  // namespace

void PaintFace(Canvas& canvas, const KoraFace& given)
{
    KoraFace face = given;
    // A face_id of 0 keeps the given indices; any other id overwrites all four.
    if (face.face_id != 0) {
        // A face of its own: a fixed look derived from the id.
        uint32_t h = static_cast<uint32_t>(face.face_id) * 2654435761u;
        h ^= h >> 15;
        face.skin = static_cast<uint8_t>(h & 7);
        face.hair_colour = static_cast<uint8_t>((h >> 3) & 7);
        face.hair_style = static_cast<uint8_t>((h >> 6) & 15);
        face.beard = static_cast<uint8_t>((h >> 10) % 3 == 0 ? (h >> 12) & 7 : 0);
    }
    canvas.SetDesignBox(200, 200, 2);
    const uint32_t skin = kSkin[face.skin % 8];
    const uint32_t hair = Opaque(kHair[face.hair_colour % 8]);
    // The darker skin shade is used for the neck and ears, so the head stands out in front of
    // them.
    const uint32_t skinShade = Shade(skin, 0.82f);

    // Shoulders in a plain training top, neck, then the head.
    canvas.Fill(canvas.Design({{20, 200}, {30, 168}, {70, 150}, {130, 150}, {170, 168}, {180, 200}}), 0xFF2A3550u);
    canvas.Fill(canvas.Design({{84, 150}, {100, 164}, {116, 150}, {112, 156}, {100, 170}, {88, 156}}), 0xFFE0E0E0u);
    // The back hair layer is drawn before the neck and head so that they cover its middle.
    PaintHair(canvas, face.hair_style, hair, true);
    canvas.Fill(canvas.Design({{80, 118}, {120, 118}, {122, 156}, {100, 166}, {78, 156}}), skinShade);
    canvas.Fill(canvas.Ellipse(kHeadX - kHeadRx + 1, 96, 7, 12), skinShade);
    canvas.Fill(canvas.Ellipse(kHeadX + kHeadRx - 1, 96, 7, 12), skinShade);
    // The fill callback unmaps each x to design units: u is 0 at the head's left edge and 1 at its
    // right. The factor is 1.04 at the centre and 0.88 at the edges; for example u = 0.25 gives
    // (2u-1)^2 = 0.25 and a factor of 1.0.
    canvas.Fill(canvas.Ellipse(kHeadX, kHeadY, kHeadRx, kHeadRy, 64), [&](float x, float) {
        const float u = (canvas.Unmap(x, 0).x - (kHeadX - kHeadRx)) / (2 * kHeadRx);
        return Shade(skin, 1.04f - 0.16f * (2 * u - 1) * (2 * u - 1));
    });
    // The beard is drawn after the head so it lies on the skin, and before the eyes and mouth so
    // those stay visible.
    PaintBeard(canvas, face.beard, hair, skin);

    // Eyes, brows, nose and mouth.
    for (const float ex : {84.0f, 116.0f}) {
        canvas.Fill(canvas.Ellipse(ex, 90, 8, 4.2f, 24), 0xFFF6F6F2u);
        canvas.Fill(canvas.Ellipse(ex, 90, 3.6f, 3.6f, 16), 0xFF4A3A2Au);
        canvas.Fill(canvas.Ellipse(ex, 90, 1.6f, 1.6f, 12), 0xFF101010u);
        // s mirrors the brow. For the left eye (s = -1) the brow spans x 94 to 75 with its outer
        // end at y 79, above the inner end at 82, so both brows rise outward.
        const float s = ex < 100 ? -1.0f : 1.0f;
        canvas.Fill(canvas.Design({{ex - 10 * s, 82}, {ex + 9 * s, 79}, {ex + 9 * s, 82}, {ex - 10 * s, 85}}),
                    Mix(hair, 0xFF000000u, 0.1f));
    }
    canvas.Fill(canvas.Design({{100, 92}, {106, 110}, {100, 113}, {94, 110}}), Shade(skin, 0.9f));
    canvas.Fill(canvas.Design({{95, 110}, {105, 110}, {104, 113}, {96, 113}}), Shade(skin, 0.72f));
    // Beard styles 2, 4, 6 and 7 are exactly the ones that fill the moustache; for them the mouth
    // is drawn 2 units lower and narrower so that it shows below it.
    if (face.beard % 8 != 4 && face.beard % 8 != 7 && face.beard % 8 != 2 && face.beard % 8 != 6)
        canvas.Fill(canvas.Design({{89, 127}, {100, 125}, {111, 127}, {100, 131}}), Mix(Shade(skin, 0.8f), 0xFFB04848u, 0.35f));
    else
        canvas.Fill(canvas.Design({{91, 129}, {100, 127}, {109, 129}, {100, 132}}), Mix(Shade(skin, 0.8f), 0xFFB04848u, 0.35f));

    // The front hair is drawn last so it covers the forehead and brows wherever the cap reaches
    // down.
    PaintHair(canvas, face.hair_style, hair, false);
}

}  // namespace kora_renderer
