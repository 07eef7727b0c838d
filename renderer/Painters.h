#pragma once

#include "renderer/Raster.h"
#include "renderer/RendererPlugin.h"

namespace kora_renderer {

// Number of shirt, shorts and sock designs the kit painter knows; larger numbers
// wrap around.
constexpr uint32_t kShirtDesigns = 43;
constexpr uint32_t kShortsDesigns = 13;
constexpr uint32_t kSockDesigns = 4;

// A kit seen from the front: shirt, shorts and (unless the options leave them out)
// socks, over what the canvas already holds. number: drawn on the shorts, 0 none.
void PaintKit(Canvas& canvas, const KoraKitDescription& kit, uint32_t number, uint32_t options);

// A head and shoulders portrait from the generic face values; a face id picks a
// fixed look of its own.
void PaintFace(Canvas& canvas, const KoraFace& face);

// Which of the three shirt colours (0 main, 1 second, 2 trim) a design gives at
// (u, v): u across the body from 0 (viewer's left) to 1, v from the neck (0) to
// the hem (1); sleeve: the point lies on a sleeve.
int ShirtColourIndex(uint32_t design, float u, float v, bool sleeve);
int ShortsColourIndex(uint32_t design, float u, float v);
int SockColourIndex(uint32_t design, float v);

}  // namespace kora_renderer
