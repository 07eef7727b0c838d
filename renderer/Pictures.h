#pragma once

#include "renderer/RendererPlugin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kora_renderer {

// A TGA picture decoded into 0xAARRGGBB pixels, rows top first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes a TGA file held in memory (uncompressed or run-length encoded, 8 to 32
// bits); false for anything else.
bool DecodeTga(const std::string& bytes, Picture& out);
// The width and height a TGA header announces; false when it is not one.
bool TgaSize(const std::string& bytes, int& width, int& height);

// Image objects and packed-picture decoders of the plug-in.
KoraImage* NewImage();
KoraPackedDecoder* NewDecoder(KoraImage* image);
int Decode(KoraPackedDecoder* decoder, int32_t quality, int32_t flags, KoraDecodedPicture* result);
void FreeDecoder(KoraPackedDecoder* decoder);

}  // namespace kora_renderer
