/* The renderer plug-in interface: what the editor calls in a plug-in library that
 * draws kits and faces and decodes the game's pictures. Plain C, so that a plug-in
 * can be written in any language and built with any compiler; see
 * docs/renderer-plugin.md.
 *
 * The editor loads the library ("Renderer.so" on Linux, "Renderer.dll" on Windows,
 * "Renderer.dylib" on macOS), looks up the exported function "GetPlugin" and calls
 * it once with the address of its plug-in holder; the plug-in stores its object
 * there. Every call comes from the editor's user-interface thread.
 *
 * The operations sit in their tables in a fixed order; the comment before each
 * gives its position. Never reorder them: an editor finds them by position. */
#ifndef KORA_RENDERER_PLUGIN_H
#define KORA_RENDERER_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KORA_RENDERER_API_VERSION 1u

/* The editor's render window: a 32-bit pixel buffer it owns and paints. Each
 * pixel is 0xAARRGGBB in the machine's byte order, rows top first, `stride` pixels
 * from one row to the next. The editor may change the buffer and its size between
 * calls (when the window moves to another view), never during one; the plug-in
 * reads the fields at every frame. */
typedef struct KoraRenderTarget {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
    int32_t stride;
} KoraRenderTarget;

/* The kit description: fifteen 32-bit values the editor fills from a club's kit
 * record. Colours are 0x00RRGGBB. */
enum {
    KORA_KIT_SHIRT_DESIGN = 0,  /* 0..42 */
    KORA_KIT_SHORTS_DESIGN = 1, /* 0..12 */
    KORA_KIT_SOCKS_DESIGN = 2,  /* 0..3 */
    KORA_KIT_SHIRT_COLOUR = 3,  /* three: main, second, trim */
    KORA_KIT_SHORTS_COLOUR = 6, /* three: main, second, trim */
    KORA_KIT_SOCKS_COLOUR = 9,  /* two: main, tops */
    KORA_KIT_NUMBER_COLOUR = 11,
    KORA_KIT_BADGE_POSITION = 12, /* 0 left chest, 1 centre, 2 right chest, 3 none */
    KORA_KIT_BASE_KIT = 13,       /* the club's base kit number; drawn as the shirt number */
    KORA_KIT_FLAGS = 14,          /* bit 0: long sleeves */
    KORA_KIT_VALUE_COUNT = 15
};

typedef struct KoraKitDescription {
    uint32_t values[KORA_KIT_VALUE_COUNT];
} KoraKitDescription;

/* Kit options of "show kit": 0 draws the whole kit; 4 leaves the socks out. */
#define KORA_KIT_OPTION_FULL 0u
#define KORA_KIT_OPTION_NO_SOCKS 4u

/* A block each view keeps for the plug-in (for example how far a model is turned);
 * the editor zeroes it when the view is made and never reads it. */
typedef struct KoraViewState {
    uint32_t words[16];
} KoraViewState;

/* A face: a specific face id, or (id 0) the generic values skin 0..7, hair colour
 * 0..7, hair style 0..15 and beard 0..7 (larger values wrap). */
typedef struct KoraFace {
    int32_t face_id;
    uint8_t skin;
    uint8_t hair_colour;
    uint8_t hair_style;
    uint8_t beard;
} KoraFace;

/* How the caller wants 32-bit pixels laid out. */
typedef struct KoraPixelFormat {
    uint32_t red_mask;   /* 0x00FF0000 */
    uint32_t green_mask; /* 0x0000FF00 */
    uint32_t blue_mask;  /* 0x000000FF */
    uint32_t alpha_mask; /* 0xFF000000 */
    uint32_t bits_per_pixel; /* 32 */
} KoraPixelFormat;

/* A decoded picture: rows top first, pixels as in KoraRenderTarget, owned by the
 * decoder until it is freed. */
typedef struct KoraDecodedPicture {
    const uint32_t* pixels;
    int32_t width;
    int32_t height;
} KoraDecodedPicture;

typedef struct KoraImage KoraImage;
typedef struct KoraPlugin KoraPlugin;
typedef struct KoraPackedDecoder KoraPackedDecoder;

typedef struct KoraImageOps {
    /* 0 */ void (*release)(KoraImage* image);
    /* 1 */ uint32_t (*api_version)(const KoraImage* image);
    /* 2 */ int (*load)(KoraImage* image, const char* path); /* nonzero on success */
    /* 3 */ void (*size)(const KoraImage* image, uint16_t* width, uint16_t* height);
    /* 4: width * height pixels, rows top first; fails (0) for a packed picture or a
     * format the plug-in cannot produce. */
    int (*convert)(const KoraImage* image, uint32_t* target, const KoraPixelFormat* format);
    /* 5: "TGA" for a plain picture, "TPI" for a packed one, "" when nothing is loaded. */
    const char* (*format_name)(const KoraImage* image);
    /* 6: as load, from the bytes of a file (for pictures kept in archives). */
    int (*load_memory)(KoraImage* image, const void* data, uint32_t size);
} KoraImageOps;

struct KoraImage {
    const KoraImageOps* ops;
};

typedef struct KoraPluginOps {
    /* 0 */ uint32_t (*api_version)(const KoraPlugin* plugin);
    /* 1 */ const char* (*name)(const KoraPlugin* plugin);
    /* 2: once, when the editor is done with the plug-in. */
    void (*release)(KoraPlugin* plugin);
    /* 3: from now on frames are drawn into this target (null: nowhere). */
    int (*attach)(KoraPlugin* plugin, const KoraRenderTarget* target);
    /* 4: the kit drawn from the next frame on. */
    int (*show_kit)(KoraPlugin* plugin, const KoraKitDescription* kit, uint32_t value, uint32_t options);
    /* 5: the kit of a view, without drawing it. */
    int (*set_kit_description)(KoraPlugin* plugin, const KoraKitDescription* kit, KoraViewState* state);
    /* 6: the face drawn from the next frame on. */
    int (*show_face)(KoraPlugin* plugin, KoraViewState* state, const KoraFace* face);
    /* 7: one frame into the attached target. */
    int (*render_frame)(KoraPlugin* plugin);
    /* 8: 0xAARRGGBB */
    void (*set_background)(KoraPlugin* plugin, uint32_t colour);
    /* 9: a new image object; the caller releases it. */
    KoraImage* (*create_image)(KoraPlugin* plugin);
    /* 10: a decoder for the packed picture an image has loaded; null when it holds none. */
    KoraPackedDecoder* (*create_decoder)(KoraPlugin* plugin, KoraImage* image);
    /* 11: decodes into 32-bit pixels. quality is 125 (the only one defined) and
     * flags 1 (rows top first); the result lives until the decoder is freed. */
    int (*decode)(KoraPlugin* plugin, KoraPackedDecoder* decoder, int32_t quality, int32_t flags,
                  KoraDecodedPicture* result);
    /* 12: frees the decoder and its result. */
    void (*free_decoder)(KoraPlugin* plugin, KoraPackedDecoder* decoder);
} KoraPluginOps;

struct KoraPlugin {
    const KoraPluginOps* ops;
};

/* The one export: places the plug-in's object in *holder; nonzero on success. */
typedef int (*KoraGetPluginFn)(KoraPlugin** holder);

#ifdef __cplusplus
}
#endif

#endif
