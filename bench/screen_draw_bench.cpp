// What the window pays to draw: each screen's busiest frame (the one whose
// quads cover the most pixels, within its first seconds) and an iris frame,
// drawn offscreen by SDL's software renderer on one core, each beside its
// floor: an alpha blend of the same number of pixels by the same blitter.
// Also: resident memory over 1,000 scene changes, and the time to the first
// frame of the game's window beside a bare SDL program opening one.
//
// The counters: frame_ms and floor_ms, vs_floor (the ratio; target 1.5),
// pixels (covered, counting overdraw) split into same_size_px, scaled_px,
// turned_px and flat_px; rss_growth_mb (target 0.1) and heap_growth_mb;
// first_frame_ms, bare_ms and vs_bare (target 1.5; run it under a display,
// e.g. xvfb-run, as with no display a bare window costs next to nothing).
// The frame counters are wall time: on a loaded machine take the least of
// several repetitions (--benchmark_repetitions=5).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GameApplication.h"
#include "Classes/GlobalValues.h"
#include "Classes/LessonLayer.h"
#include "app/runner/GameRunner.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/QuadClip.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = static_cast<int>(engine::kDesignWidth), kHeight = static_cast<int>(engine::kDesignHeight);
using Clock = std::chrono::steady_clock;

// The pixels a quad covers on the target, after cutting it to the target.
double coveredPixels(const engine::Quad& q) {
    engine::sdl::ClipVertex in[4];
    for (int i = 0; i < 4; ++i) in[i] = {{q.corners[i].x, kHeight - q.corners[i].y}, {0, 0}};
    engine::sdl::ClipVertex out[engine::sdl::kMostClippedVertices];
    const int n = engine::sdl::clipPolygon(in, 4, kWidth, kHeight, out);
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const auto &a = out[i].position, &b = out[(i + 1) % n].position;
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(area) / 2;
}

double coveredPixels(const engine::DrawList& list) {
    double total = 0;
    for (const engine::Quad& q : list.quads())
        if (q.color.a > 0) total += coveredPixels(q);
    return total;
}

// A frame kept for drawing again: its quads, and its pictures held alive.
struct KeptFrame {
    std::string screen;
    engine::DrawList list;
    std::vector<engine::RefPtr<engine::Texture>> pictures;
    double pixels = 0;
};

void keep(KeptFrame& frame, const engine::DrawList& list, double pixels) {
    frame.list = list;
    frame.pixels = pixels;
    frame.pictures.clear();
    for (const engine::Quad& q : list.quads())
        if (q.texture) frame.pictures.emplace_back(q.texture);
}

// The tour: every screen in the order a child meets them, the busiest of
// each screen's first 1.5 s of frames kept, and the busiest iris frame.
class Tour {
public:
    static Tour& get() {
        static Tour tour;
        return tour;
    }
    const std::vector<KeptFrame>& frames() const { return frames_; }

private:
    Tour() {
        harrowmere::RunnerOptions options;
        options.keepTrace = false;
        game_ = std::make_unique<harrowmere::GameRunner>(options);
        engine::setPictureDecoder(&decoder_);
        scan("iris", 0);  // placeholder slot, filled while leaving the title
        game_->wait(1.0);
        game_->wait(4.3);
        scan(game_->screenName(), 90);
        game_->tap(761, 87);
        scanIris(60);
        game_->wait(0.6);
        scan(game_->screenName(), 90);
        game_->tap(200, 400);
        game_->wait(1.7);
        for (int lesson = 2; lesson <= 11; ++lesson) {
            scan(game_->screenName(), 90);
            auto* layer = game_->screenAs<LessonLayer>();
            if (!layer) break;
            const engine::Vec2 at(512, 60);
            layer->HUD->setNext(at, 0);
            game_->frames(2);
            const engine::Vec2 window = layer->HUD->convertToWorldSpace(at);
            game_->tap(window.x, window.y);
            game_->wait(1.1);
        }
    }
    ~Tour() { engine::setPictureDecoder(nullptr); }

    void scan(const std::string& screen, int count) {
        if (count == 0) {
            frames_.push_back({screen, {}, {}, 0});
            return;
        }
        KeptFrame kept;
        kept.screen = screen;
        for (int i = 0; i < count; ++i) {
            game_->frames(1);
            engine::DrawList list;
            engine::buildDrawList(game_->scene(), list);
            const double pixels = coveredPixels(list);
            if (pixels > kept.pixels) keep(kept, list, pixels);
        }
        frames_.push_back(std::move(kept));
    }
    void scanIris(int count) {
        for (int i = 0; i < count && !game_->runtime().director.isInTransition(); ++i) game_->frames(1);
        KeptFrame& iris = frames_.front();
        for (int i = 0; i < count && game_->runtime().director.isInTransition(); ++i) {
            engine::DrawList list;
            engine::buildDrawList(game_->scene(), list);
            const double pixels = coveredPixels(list);
            if (pixels > iris.pixels) keep(iris, list, pixels);
            game_->frames(1);
        }
    }

    engine::sdl::SdlPictureDecoder decoder_;
    std::unique_ptr<harrowmere::GameRunner> game_;
    std::vector<KeptFrame> frames_;
};

// The floor: blending `pixels` translucent pixels onto a window-sized target.
class BlendFloor {
public:
    BlendFloor() {
        source_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<uint8_t*>(source_->pixels);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            p[i * 4] = static_cast<uint8_t>(i), p[i * 4 + 1] = 90, p[i * 4 + 2] = 200;
            p[i * 4 + 3] = static_cast<uint8_t>(64 + i % 128);
        }
        SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_BLEND);
    }
    ~BlendFloor() {
        SDL_FreeSurface(source_);
        SDL_FreeSurface(target_);
    }
    void blend(double pixels) {
        long rows = static_cast<long>(pixels / kWidth + 0.5);
        while (rows > 0) {
            SDL_Rect part{0, 0, kWidth, static_cast<int>(std::min<long>(rows, kHeight))};
            SDL_BlitSurface(source_, &part, target_, nullptr);
            rows -= part.h;
        }
    }
    // Milliseconds a blend of that many pixels takes, best of a few rounds.
    double milliseconds(double pixels) {
        double best = 1e9;
        for (int round = 0; round < 5; ++round) {
            const auto start = Clock::now();
            for (int i = 0; i < 10; ++i) blend(pixels);
            best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 10);
        }
        return best;
    }

private:
    SDL_Surface* source_ = nullptr;
    SDL_Surface* target_ = nullptr;
};

void BM_ScreenBusiestFrame(benchmark::State& state) {
    const KeptFrame& frame = Tour::get().frames()[static_cast<size_t>(state.range(0))];
    state.SetLabel(frame.screen);
    std::unique_ptr<engine::sdl::SdlRenderer> renderer = engine::sdl::SdlRenderer::createOffscreen();
    std::vector<uint8_t> pixels;
    renderer->renderToPixels(frame.list, kWidth, kHeight, pixels);  // uploads every picture
    double spent = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        renderer->renderToPixels(frame.list, kWidth, kHeight, pixels);
        spent += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        benchmark::DoNotOptimize(pixels.data());
    }
    BlendFloor floor;
    const double floorMs = floor.milliseconds(frame.pixels);
    const double frameMs = spent / static_cast<double>(state.iterations());
    // Where the pixels go: pictures at their own size, scaled upright ones, turned
    // or skewed ones (triangles), and flat colours.
    double same = 0, scaled = 0, turned = 0, flat = 0;
    for (const engine::Quad& q : frame.list.quads()) {
        if (q.color.a == 0) continue;
        const double area = coveredPixels(q);
        const bool upright =
            std::fabs(q.corners[0].y - q.corners[1].y) < 1e-3f && std::fabs(q.corners[0].x - q.corners[3].x) < 1e-3f;
        if (!q.texture) {
            flat += area;
        } else if (!upright) {
            turned += area;
        } else {
            const int tw = q.texture->pixelWidth() > 0 ? q.texture->pixelWidth()
                                                       : static_cast<int>(q.texture->getContentSize().width);
            const double texels = std::fabs(q.uv[1].x - q.uv[0].x) * tw;
            const double width = std::fabs(q.corners[1].x - q.corners[0].x);
            (std::fabs(texels - width) < 0.5 ? same : scaled) += area;
        }
    }
    state.counters["same_size_px"] = same;
    state.counters["scaled_px"] = scaled;
    state.counters["turned_px"] = turned;
    state.counters["flat_px"] = flat;
    state.counters["pixels"] = frame.pixels;
    state.counters["quads"] = static_cast<double>(frame.list.size());
    state.counters["frame_ms"] = frameMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["vs_floor"] = floorMs > 0 ? frameMs / floorMs : 0;
}

// Resident memory before and after 1,000 scene changes (map and lesson in
// turn), after a first round that fills every cache.
long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_MemoryOver1000SceneChanges(benchmark::State& state) {
    for (auto _ : state) {
        harrowmere::RunnerOptions options;
        options.keepTrace = false;
        options.keepHostCalls = false;
        harrowmere::GameRunner game(options);
        game.wait(5.3);
        game.tap(761, 87);
        game.wait(1.6);
        auto round = [&game] {
            game.wait(1.1);
            game.tap(200, 400);  // the first place: a lesson
            game.wait(1.7);
            auto* layer = game.screenAs<LessonLayer>();
            if (!layer) return;
            const engine::Vec2 menu = layer->HUD->convertToWorldSpace(layer->HUD->MenuButton->getPosition());
            game.tap(menu.x, menu.y);  // back to the map
            game.wait(1.1);
        };
        for (int i = 0; i < 20; ++i) round();
        const long before = residentKb();
        const size_t heapBefore = mallinfo2().uordblks;
        const size_t scenesBefore = game.sceneChanges();
        while (game.sceneChanges() - scenesBefore < 1000) round();
        state.counters["rss_growth_mb"] = (residentKb() - before) / 1024.0;
        // What the program still holds, apart from how the allocator keeps its pages.
        state.counters["heap_growth_mb"] =
            (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / (1024.0 * 1024.0);
        state.counters["scene_changes"] = static_cast<double>(game.sceneChanges() - scenesBefore);
    }
}

// Time from nothing to the first frame shown: the game's window (with its
// launch, sound and first scene) and a bare SDL program's.
double bareWindowMs() {
    const auto start = Clock::now();
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (r) {
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_Quit();
    return ms;
}

// The game's window from nothing to its first frame, as the desktop face
// starts it (sound, pictures, the native entry, the splash).
double gameWindowMs() {
    const auto start = Clock::now();
    double ms = 0;
    const std::string data = harrowmere::makeTempFolder();
    resetGlobalValues();
    GameApplication* app = nullptr;
    {
        engine::Runtime runtime({harrowmere::builtAssets(), harrowmere::projectAssets()});
        runtime.files.setWritablePath(data);
        runtime.settings.open(data);
        engine::sdl::DesktopHooks hooks;
        hooks.onLaunch = [&app] {
            app = harrowmereNativeMain();
            app->applicationDidFinishLaunching();
        };
        engine::sdl::DesktopOptions options;
        options.maxFrames = 1;
        options.onFirstFrame = [&] { ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
        engine::sdl::runDesktop(runtime, hooks, options);
    }
    delete app;
    resetGlobalValues();
    harrowmere::removeFolder(data);
    return ms;
}

void BM_TimeToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    double game = 0, bare = 0;
    for (auto _ : state) {
        bare += bareWindowMs();
        game += gameWindowMs();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = game / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["vs_bare"] = bare > 0 ? game / bare : 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto& frames = Tour::get().frames();
    for (size_t i = 0; i < frames.size(); ++i)
        benchmark::RegisterBenchmark(("BM_ScreenBusiestFrame/" + frames[i].screen).c_str(), BM_ScreenBusiestFrame)
            ->Arg(static_cast<int64_t>(i))
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MemoryOver1000SceneChanges", BM_MemoryOver1000SceneChanges)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_TimeToFirstFrame", BM_TimeToFirstFrame)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
