// What one offscreen frame costs: a 1024 by 768 scene of 300 placeholder
// pictures drawn by the SDL software renderer and read back, beside the
// floor no renderer beats: one plain copy of a 1024 by 768 picture.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = static_cast<int>(engine::kDesignWidth), kHeight = static_cast<int>(engine::kDesignHeight);

// 300 distinct placeholders of 40 to 200 units, spread over the window at
// fixed pseudo-random places, some faded and (when asked) every fifth turned.
engine::Scene* buildScene(int pictures, bool turnSome) {
    engine::Scene* scene = engine::Scene::create();
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < pictures; ++i) {
        const engine::Size size(40.0f + next(160), 40.0f + next(160));
        engine::RefPtr<engine::Texture> box(
            engine::Texture::createPlaceholder("Bench_Picture_" + std::to_string(i) + ".png", size));
        engine::Sprite* sprite = engine::Sprite::createWithTexture(box.get());
        sprite->setPosition(static_cast<float>(next(kWidth)), static_cast<float>(next(kHeight)));
        const float angle = static_cast<float>(next(360));
        if (turnSome && i % 5 == 0) sprite->setRotation(angle);
        if (i % 7 == 0) sprite->setOpacity(128);
        scene->addChild(sprite);
    }
    return scene;
}

void BM_DrawFrame300Placeholders(benchmark::State& state) {
    engine::Runtime runtime;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer = engine::sdl::SdlRenderer::createOffscreen();
    const engine::RefPtr<engine::Scene> scene(buildScene(300, state.range(0) != 0));
    engine::DrawList list;
    std::vector<uint8_t> pixels;
    // The first frame uploads (and paints) every placeholder; frames after it
    // are what a running game pays.
    engine::buildDrawList(scene.get(), list);
    renderer->renderToPixels(list, kWidth, kHeight, pixels);
    for (auto _ : state) {
        list.clear();
        engine::buildDrawList(scene.get(), list);
        renderer->renderToPixels(list, kWidth, kHeight, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["quads"] = static_cast<double>(list.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
// Argument 1: every fifth picture turned (the software renderer blits upright
// pictures but must rotate turned ones); 0: all upright.
BENCHMARK(BM_DrawFrame300Placeholders)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The fixed part of an offscreen frame: clearing and reading back, no quads.
void BM_DrawEmptyFrame(benchmark::State& state) {
    std::unique_ptr<engine::sdl::SdlRenderer> renderer = engine::sdl::SdlRenderer::createOffscreen();
    engine::DrawList list;
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        renderer->renderToPixels(list, kWidth, kHeight, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMillisecond);

// The floor: one copy of a whole 1024 by 768 RGBA picture.
void BM_CopyFullWindowMemcpy(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(kWidth) * kHeight * 4, 77), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_CopyFullWindowMemcpy)->Unit(benchmark::kMillisecond);

void BM_CopyFullWindowBlit(benchmark::State& state) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(from, nullptr, SDL_MapRGBA(from->format, 10, 20, 30, 255));
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_BlitSurface(from, nullptr, to, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kWidth) * kHeight * 4);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}
BENCHMARK(BM_CopyFullWindowBlit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
