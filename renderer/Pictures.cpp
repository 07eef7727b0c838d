/*
 * Loads TGA pictures, plain or packed, behind the plug-in's image interface. ImageLoad and
 * ImageLoadMemory read the bytes and hand them to LoadBytes, which resets the image and then
 * either decodes a plain TGA into its Picture at once or, for a packed one, unpacks it and keeps
 * the TGA bytes and size only. Convert works only on a plain picture's decoded pixels. A packed
 * picture's pixels come from a Decoder, which copies the image's TGA bytes when made, decodes on
 * its first Decode and keeps the result until FreeDecoder.
 */
#include "renderer/Pictures.h"

#include "persistence/Decompress.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <new>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_THREAD_LOCALS
#include <stb/stb_image.h>

namespace kora_renderer {

// Reads only the header through stb; the component count it reports is not used.
bool TgaSize(const std::string& bytes, int& width, int& height)
{
    int comp = 0;
    // stb takes the length as an int, so a larger buffer cannot be passed at all.
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                 &width, &height, &comp) != 0;
}

bool DecodeTga(const std::string& bytes, Picture& out)
{
    int w = 0, h = 0, comp = 0;
    // Each side is capped at 8192 before any pixels are allocated.
    if (!TgaSize(bytes, w, h) || w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return false;
    // The last argument asks stb for four components whatever the file's depth, so every pixel
    // comes back as R, G, B, A bytes.
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    if (!rgba)
        return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        // Reorders the bytes into 0xAARRGGBB: bytes 10 20 30 FF give 0xFF102030.
        out.pixels[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

namespace {

// The same 64 MiB cap applies to loads from a path and from memory.
constexpr std::streamoff kMaxPictureFile = 64 << 20;

// Packed selects where the picture lives: tga for a packed one, picture for a plain one. Width and
// height are set for both. The KoraImage base holds the ops pointer the editor sees.
struct Image : KoraImage {
    bool packed = false;
    std::string tga;  // the picture's TGA bytes (unpacked for a packed one)
    Picture picture;  // decoded, for a plain picture
    int width = 0;
    int height = 0;
};

Image* Self(KoraImage* image) { return static_cast<Image*>(image); }
const Image* Self(const KoraImage* image) { return static_cast<const Image*>(image); }

void ImageRelease(KoraImage* image) { delete Self(image); }
uint32_t ImageVersion(const KoraImage*) { return KORA_RENDERER_API_VERSION; }

// All state is cleared first, so a failed load leaves nothing of the previous picture, and
// ImageFormatName returns "" again.
int LoadBytes(Image* self, const std::string& bytes)
{
    self->packed = false;
    self->tga.clear();
    self->picture = {};
    self->width = self->height = 0;
    if (IsCompressed(bytes)) {
        // A packed picture: a TGA in the byte-code compressed form. Only its size is
        // read now; the pixels come from a decoder.
        std::string tga;
        int w = 0, h = 0;
        if (!DecompressTo(bytes, tga) || !TgaSize(tga, w, h))
            return 0;
        self->packed = true;
        self->tga = std::move(tga);
        self->width = w;
        self->height = h;
        return 1;
    }
    if (!DecodeTga(bytes, self->picture))
        return 0;
    self->width = self->picture.width;
    self->height = self->picture.height;
    return 1;
}

int ImageLoad(KoraImage* image, const char* path)
{
    Image* self = Self(image);
    if (!path)
        return LoadBytes(self, {});
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream is opened at its end, so tellg gives the file length. A failed open gives -1,
    // which the next test turns away.
    const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    // No picture of the game comes near the limit; a larger file is not read at all.
    if (length <= 0 || length > kMaxPictureFile)
        return LoadBytes(self, {});
    std::string bytes(static_cast<size_t>(length), '\0');
    in.seekg(0);
    // A short read is treated like a missing file and resets the image.
    if (!in.read(bytes.data(), length))
        return LoadBytes(self, {});
    return LoadBytes(self, bytes);
}

int ImageLoadMemory(KoraImage* image, const void* data, uint32_t size)
{
    if (!data || size == 0 || size > kMaxPictureFile)
        return LoadBytes(Self(image), {});
    return LoadBytes(Self(image), std::string(static_cast<const char*>(data), size));
}

void ImageSize(const KoraImage* image, uint16_t* width, uint16_t* height)
{
    const Image* self = Self(image);
    if (width)
        *width = static_cast<uint16_t>(self->width);
    if (height)
        *height = static_cast<uint16_t>(self->height);
}

// Where a mask's lowest bit sits; the masks are whole bytes.
int Shift(uint32_t mask) { return mask ? std::countr_zero(mask) : 0; }

// A mask must be exactly eight adjacent bits. 0x00FF0000 shifted down by 16 is 0xFF and passes.
// 0x0000FFF0 shifted by 4 is 0xFFF and fails.
bool ValidMask(uint32_t mask) { return mask != 0 && (mask >> Shift(mask)) == 0xFF; }

// Target must hold width * height pixels. Each channel byte is moved to its mask's position, so a
// red_mask of 0x000000FF puts red in the lowest byte.
int ImageConvert(const KoraImage* image, uint32_t* target, const KoraPixelFormat* format)
{
    const Image* self = Self(image);
    if (!target || !format || self->packed || self->picture.pixels.empty() || format->bits_per_pixel != 32)
        return 0;
    const uint32_t masks[4] = {format->alpha_mask, format->red_mask, format->green_mask, format->blue_mask};
    for (const uint32_t m : masks)
        if (!ValidMask(m))
            return 0;
    const int shifts[4] = {Shift(masks[0]), Shift(masks[1]), Shift(masks[2]), Shift(masks[3])};
    for (size_t i = 0; i < self->picture.pixels.size(); ++i) {
        const uint32_t p = self->picture.pixels[i];
        target[i] = (((p >> 24) & 0xFF) << shifts[0]) | (((p >> 16) & 0xFF) << shifts[1]) |
                    (((p >> 8) & 0xFF) << shifts[2]) | ((p & 0xFF) << shifts[3]);
    }
    return 1;
}

const char* ImageFormatName(const KoraImage* image)
{
    const Image* self = Self(image);
    if (self->width == 0)
        return "";
    return self->packed ? "TPI" : "TGA";
}

// The order must match the positions in KoraImageOps; load_memory is entry 6.
constexpr KoraImageOps kImageOps = {ImageRelease, ImageVersion, ImageLoad, ImageSize, ImageConvert, ImageFormatName,
                                   ImageLoadMemory};

// Holds its own copy of the TGA bytes, so the image may be reloaded or released once the decoder
// exists.
struct Decoder {
    std::string tga;
    Picture picture;
};

}  // namespace

KoraImage* NewImage()
{
    auto* image = new (std::nothrow) Image;
    if (!image)
        return nullptr;
    image->ops = &kImageOps;
    return image;
}

KoraPackedDecoder* NewDecoder(KoraImage* image)
{
    // The ops check makes sure the handle is an Image made by NewImage before it is cast down.
    if (!image || image->ops != &kImageOps || !Self(image)->packed)
        return nullptr;
    auto* decoder = new (std::nothrow) Decoder;
    if (!decoder)
        return nullptr;
    decoder->tga = Self(image)->tga;
    return reinterpret_cast<KoraPackedDecoder*>(decoder);
}

int Decode(KoraPackedDecoder* handle, int32_t quality, int32_t flags, KoraDecodedPicture* result)
{
    auto* decoder = reinterpret_cast<Decoder*>(handle);
    // Only the values of this interface's first version are defined.
    if (!decoder || !result || quality != 125 || flags != 1)
        return 0;
    // Decodes only once; later calls return the same pixels, which stay valid until FreeDecoder.
    if (decoder->picture.pixels.empty() && !DecodeTga(decoder->tga, decoder->picture))
        return 0;
    result->pixels = decoder->picture.pixels.data();
    result->width = decoder->picture.width;
    result->height = decoder->picture.height;
    return 1;
}

void FreeDecoder(KoraPackedDecoder* decoder) { delete reinterpret_cast<Decoder*>(decoder); }

}  // namespace kora_renderer
