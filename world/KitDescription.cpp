/*
 * Turns a kit's colour numbers into the renderer's description by looking them up in two colour
 * lists. When the number colour is automatic, it picks black or white from the shirt's brightness.
 */
#include "world/KitDescription.h"

#include "persistence/TextLists.h"
#include "world/Club.h"

uint32_t KitColour(const CTextList& colours, uint8_t number)
{
    // The mask drops the list entry's top byte and keeps the 0xRRGGBB part.
    return colours.Colour(number, 0) & 0xFFFFFFu;
}

KoraKitDescription MakeKitDescription(const TKit& kit, int32_t baseKit, const CTextList& kitColours,
                                      const CTextList& numberColours)
{
    KoraKitDescription d{};
    d.values[KORA_KIT_SHIRT_DESIGN] = kit.m_au8Design[0];
    d.values[KORA_KIT_SHORTS_DESIGN] = kit.m_au8Design[1];
    d.values[KORA_KIT_SOCKS_DESIGN] = kit.m_au8Design[2];
    for (int i = 0; i < 3; ++i) {
        d.values[KORA_KIT_SHIRT_COLOUR + i] = KitColour(kitColours, kit.m_au8Colour[KIT_SHIRT_COLOURS + i]);
        d.values[KORA_KIT_SHORTS_COLOUR + i] = KitColour(kitColours, kit.m_au8Colour[KIT_SHORTS_COLOURS + i]);
    }
    for (int i = 0; i < 2; ++i)
        d.values[KORA_KIT_SOCKS_COLOUR + i] = KitColour(kitColours, kit.m_au8Colour[KIT_SOCK_COLOURS + i]);
    if (kit.m_u8NumberColour == 0) {
        const uint32_t shirt = d.values[KORA_KIT_SHIRT_COLOUR];
        // This uses the Rec. 601 luma weights. For a white shirt 0xFFFFFF the luma is 255, above
        // 140, so the number is 0x101010. For a red shirt 0xFF0000 it is 255*299/1000 = 76, so the
        // number is white.
        const uint32_t luma = (((shirt >> 16) & 0xFF) * 299 + ((shirt >> 8) & 0xFF) * 587 + (shirt & 0xFF) * 114) / 1000;
        d.values[KORA_KIT_NUMBER_COLOUR] = luma > 140 ? 0x101010u : 0xFFFFFFu;
    } else {
        d.values[KORA_KIT_NUMBER_COLOUR] = KitColour(numberColours, kit.m_u8NumberColour);
    }
    d.values[KORA_KIT_BADGE_POSITION] = kit.m_u8BadgePosition;
    d.values[KORA_KIT_BASE_KIT] = static_cast<uint32_t>(baseKit);
    return d;
}
