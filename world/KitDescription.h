#pragma once

#include "renderer/RendererPlugin.h"

#include <cstdint>

class CTextList;
struct TKit;

// The colour numbers of a kit, by the part they colour: three for the shirt, three
// for the shorts, two for the socks; the other four are carried.
constexpr int KIT_SHIRT_COLOURS = 0;
constexpr int KIT_SHORTS_COLOURS = 3;
constexpr int KIT_SOCK_COLOURS = 6;

// The 0xRRGGBB of colour number n of a colour list (0 for a number it lacks).
uint32_t KitColour(const CTextList& colours, uint8_t number);

// What the renderer draws a kit from: the designs, the colours looked up in the
// kit colour list ("TeamColour.txt") and the shirt-number colour list
// ("ShirtnumberColor.txt"), the badge position and the base kit. The number colour
// 0 ("automatic") is black or white, whichever stands out on the shirt.
KoraKitDescription MakeKitDescription(const TKit& kit, int32_t baseKit, const CTextList& kitColours,
                                      const CTextList& numberColours);
