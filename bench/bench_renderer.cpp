// One frame of our renderer plug-in, loaded as the editor loads it: a kit and a
// face drawn from scratch (what a changed kit or a new player costs), and a frame
// of an unchanged kit (what each 15 ms tick costs). The views wait at most 2 ms
// for a frame.
#include "renderer/RendererPlugin.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Loaded {
    void* library = nullptr;
    KoraPlugin* plugin = nullptr;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(180 * 220);
    KoraRenderTarget target{pixels.data(), 180, 220, 180};

    Loaded()
    {
        library = dlopen(KORA_RENDERER_PATH, RTLD_NOW | RTLD_LOCAL);
        auto get = library ? reinterpret_cast<KoraGetPluginFn>(dlsym(library, "GetPlugin")) : nullptr;
        if (!get || !get(&plugin) || !plugin) {
            std::fprintf(stderr, "cannot load %s\n", KORA_RENDERER_PATH);
            std::exit(1);
        }
        plugin->ops->attach(plugin, &target);
    }
    ~Loaded()
    {
        plugin->ops->release(plugin);
        dlclose(library);
    }
};

Loaded& Plugin()
{
    static Loaded loaded;
    return loaded;
}

KoraKitDescription Kit(uint32_t design)
{
    KoraKitDescription kit{};
    kit.values[KORA_KIT_SHIRT_DESIGN] = design;
    kit.values[KORA_KIT_SHORTS_DESIGN] = 1;
    kit.values[KORA_KIT_SOCKS_DESIGN] = 1;
    const uint32_t colours[12] = {0xC81E1E, 0xF4F4F4, 0x1E2A78, 0xF4F4F4, 0xC81E1E, 0x1E2A78, 0xC81E1E, 0xF4F4F4};
    for (int i = 0; i < 8; ++i)
        kit.values[KORA_KIT_SHIRT_COLOUR + i] = colours[i];
    kit.values[KORA_KIT_NUMBER_COLOUR] = 0x101010;
    return kit;
}

// A striped shirt with a sash-free body: the shirt fill evaluates its pattern per
// pixel, so a patterned design is the dearer case.
void BM_KitFrameDrawn(benchmark::State& state)
{
    Loaded& p = Plugin();
    const KoraKitDescription kit = Kit(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        p.plugin->ops->show_kit(p.plugin, &kit, 10, KORA_KIT_OPTION_FULL);
        p.plugin->ops->render_frame(p.plugin);
        benchmark::DoNotOptimize(p.pixels.data());
    }
}
BENCHMARK(BM_KitFrameDrawn)->Arg(0)->Arg(3)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_KitFrameUnchanged(benchmark::State& state)
{
    Loaded& p = Plugin();
    const KoraKitDescription kit = Kit(3);
    p.plugin->ops->show_kit(p.plugin, &kit, 10, KORA_KIT_OPTION_FULL);
    for (auto _ : state) {
        p.plugin->ops->render_frame(p.plugin);
        benchmark::DoNotOptimize(p.pixels.data());
    }
}
BENCHMARK(BM_KitFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FaceFrameDrawn(benchmark::State& state)
{
    Loaded& p = Plugin();
    KoraFace face{};
    face.skin = 3;
    face.hair_colour = 2;
    face.hair_style = 7;  // long hair: drawn behind and over the head
    face.beard = 4;
    KoraViewState viewState{};
    for (auto _ : state) {
        p.plugin->ops->show_face(p.plugin, &viewState, &face);
        p.plugin->ops->render_frame(p.plugin);
        benchmark::DoNotOptimize(p.pixels.data());
    }
}
BENCHMARK(BM_FaceFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
