// One frame of a busy scene: N sprites, each running an endless sequence of
// moves, scales and fades and a repeating timer, and a tap handed to N touch
// listeners. Reports the time per frame (linear in N, see the complexity
// line) and the heap allocations per frame in the steady state (should be 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};

void* allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// A running scene of `count` sprites, each with its endless timeline and a timer.
Layer* buildScene(Runtime& rt, int count, bool listeners) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::create("Bench_Item.png");
        s->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        layer->addChild(s, i % 7);
        s->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.3, Vec2(15, 0)), ScaleTo::create(0.2, 1.2f, 0.9f), FadeTo::create(0.25, 128),
            MoveBy::create(0.3, Vec2(-15, 0)), ScaleTo::create(0.2, 1.0f), FadeTo::create(0.25, 255))));
        s->schedule([s](float) { s->setTag(s->getTag() + 1); }, 0.1f, "tick");
        if (listeners) {
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [](Touch*, Event*) { return true; };
            l->onTouchEnded = [](Touch*, Event*) {};
            rt.dispatcher.addEventListenerWithSceneGraphPriority(l, s);
        }
    }
    rt.director.runWithScene(scene);
    // Warm up: the managers' lists reach their size, every step has started once.
    for (int i = 0; i < 180; ++i) rt.stepFrame();
    return layer;
}

void BM_Frame(benchmark::State& state) {
    Runtime rt;
    const int count = static_cast<int>(state.range(0));
    buildScene(rt, count, false);
    long frames = 0;
    gAllocations = 0;
    gCounting = true;
    for (auto _ : state) {
        rt.stepFrame();
        ++frames;
    }
    gCounting = false;
    state.SetComplexityN(count);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(gAllocations.load()) / frames : 0;
    state.counters["actions"] = static_cast<double>(rt.actions.totalActions());
}
BENCHMARK(BM_Frame)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_Tap(benchmark::State& state) {
    Runtime rt;
    const int count = static_cast<int>(state.range(0));
    buildScene(rt, count, true);
    long taps = 0;
    gAllocations = 0;
    gCounting = true;
    for (auto _ : state) {
        rt.dispatcher.touchBegan(Vec2(512, 384));
        rt.dispatcher.touchEnded(Vec2(512, 384));
        ++taps;
    }
    gCounting = false;
    state.SetComplexityN(count);
    state.counters["allocs_per_tap"] = taps ? static_cast<double>(gAllocations.load()) / taps : 0;
}
BENCHMARK(BM_Tap)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
