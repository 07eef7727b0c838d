// The plug-in object and the library's one export.
#include "renderer/Painters.h"
#include "renderer/Pictures.h"
#include "renderer/RendererPlugin.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace kora_renderer {

namespace {

// Picks the painter Draw calls; with None a frame shows only the background.
enum class Content { None, Kit, Face };

// Each setter that changes what a frame shows also clears frameValid, so the next RenderFrame
// redraws instead of copying.
struct Plugin : KoraPlugin {
    const KoraRenderTarget* target = nullptr;
    uint32_t background = 0xFFC0C0C0u;
    Content content = Content::None;
    KoraKitDescription kit{};
    uint32_t kitValue = 0;
    uint32_t kitOptions = 0;
    KoraFace face{};
    // The last frame drawn and what it showed: a frame that would look the same is
    // copied instead of drawn again.
    std::vector<uint32_t> frame;
    int frameWidth = 0;
    int frameHeight = 0;
    bool frameValid = false;
};

Plugin* Self(KoraPlugin* p) { return static_cast<Plugin*>(p); }

uint32_t Version(const KoraPlugin*) { return KORA_RENDERER_API_VERSION; }
const char* Name(const KoraPlugin*) { return "KORA kit and face renderer"; }
void Release(KoraPlugin* p) { delete Self(p); }

// Keeps the pointer, not a copy, because the editor may change the target's fields between calls.
// RenderFrame reads them afresh each time. A null target is accepted, and RenderFrame then returns
// 0.
int Attach(KoraPlugin* p, const KoraRenderTarget* target)
{
    Self(p)->target = target;
    Self(p)->frameValid = false;
    return 1;
}

// The description is copied, so the caller's struct need not outlive the call.
int ShowKit(KoraPlugin* p, const KoraKitDescription* kit, uint32_t value, uint32_t options)
{
    if (!kit)
        return 0;
    Plugin* self = Self(p);
    self->kit = *kit;
    self->kitValue = value;
    self->kitOptions = options;
    self->content = Content::Kit;
    self->frameValid = false;
    return 1;
}

// The view keeps its kit in its block: words 0..14 the description, word 15 set
// once it holds one.
int SetKitDescription(KoraPlugin* p, const KoraKitDescription* kit, KoraViewState* state)
{
    if (!kit)
        return 0;
    Plugin* self = Self(p);
    self->kit = *kit;
    self->content = Content::Kit;
    self->frameValid = false;
    if (state) {
        // The fifteen values fill words 0..14, and word 15 marks the block as holding a kit.
        std::memcpy(state->words, kit->values, sizeof kit->values);
        state->words[15] = 1;
    }
    return 1;
}

int ShowFace(KoraPlugin* p, KoraViewState* state, const KoraFace* face)
{
    if (!face)
        return 0;
    Plugin* self = Self(p);
    self->face = *face;
    self->content = Content::Face;
    self->frameValid = false;
    if (state) {
        // The block is zeroed first, so words past the copied face read as 0.
        std::memset(state->words, 0, sizeof state->words);
        std::memcpy(state->words, face, sizeof *face);
    }
    return 1;
}

void Draw(Plugin& self, Canvas& canvas)
{
    canvas.Clear(self.background);
    if (self.content == Content::Kit)
        PaintKit(canvas, self.kit, self.kitValue, self.kitOptions);
    else if (self.content == Content::Face)
        PaintFace(canvas, self.face);
}

// The picture is redrawn into the cached frame only when it is stale or the target's size has
// changed. Otherwise the last frame is copied as it stands.
int RenderFrame(KoraPlugin* p)
{
    Plugin* self = Self(p);
    const KoraRenderTarget* t = self->target;
    // A stride smaller than the width would make target rows overlap.
    if (!t || !t->pixels || t->width <= 0 || t->height <= 0 || t->stride < t->width)
        return 0;
    const size_t rowBytes = static_cast<size_t>(t->width) * sizeof(uint32_t);
    if (!self->frameValid || self->frameWidth != t->width || self->frameHeight != t->height) {
        self->frame.assign(static_cast<size_t>(t->width) * static_cast<size_t>(t->height), 0);
        // The cached frame is tightly packed, with stride equal to width, whatever the target's
        // stride is.
        Canvas canvas(self->frame.data(), t->width, t->height, t->width);
        Draw(*self, canvas);
        self->frameWidth = t->width;
        self->frameHeight = t->height;
        self->frameValid = true;
    }
    // Rows are copied one at a time because the target's rows are stride pixels apart. With width
    // 300 and stride 320, each row copies 1200 bytes to pixels + y * 320.
    for (int y = 0; y < t->height; ++y)
        std::memcpy(t->pixels + static_cast<ptrdiff_t>(y) * t->stride,
                    self->frame.data() + static_cast<size_t>(y) * static_cast<size_t>(t->width), rowBytes);
    return 1;
}

// Invalidates only on a real change, so setting the same colour again keeps the cached frame.
void SetBackground(KoraPlugin* p, uint32_t colour)
{
    if (Self(p)->background != colour)
        Self(p)->frameValid = false;
    Self(p)->background = colour;
}

KoraImage* CreateImage(KoraPlugin*) { return NewImage(); }
KoraPackedDecoder* CreateDecoder(KoraPlugin*, KoraImage* image) { return NewDecoder(image); }
int DecodePacked(KoraPlugin*, KoraPackedDecoder* d, int32_t quality, int32_t flags, KoraDecodedPicture* result)
{
    return Decode(d, quality, flags, result);
}
void FreePacked(KoraPlugin*, KoraPackedDecoder* d) { FreeDecoder(d); }

// The entries sit in KoraPluginOps order, positions 0 to 12; the editor finds them by position.
constexpr KoraPluginOps kOps = {Version,      Name,        Release,       Attach,        ShowKit,
                                SetKitDescription, ShowFace, RenderFrame, SetBackground, CreateImage,
                                CreateDecoder, DecodePacked, FreePacked};

}  // namespace

}  // namespace kora_renderer

// The new object belongs to the editor until it calls ops->release, which deletes it. On a null
// holder or a failed allocation, 0 is returned and *holder is left untouched.
extern "C" __attribute__((visibility("default"))) int GetPlugin(KoraPlugin** holder)
{
    if (!holder)
        return 0;
    auto* plugin = new (std::nothrow) kora_renderer::Plugin;
    if (!plugin)
        return 0;
    plugin->ops = &kora_renderer::kOps;
    *holder = plugin;
    return 1;
}
