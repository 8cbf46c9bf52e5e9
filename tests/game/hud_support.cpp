#include "tests/game/hud_support.h"

#include <cmath>
#include <memory>

#include "Classes/GameApplication.h"
#include "engine/host/HostShell.h"

namespace hudtest {

struct HudTest::Impl {
    engine::Runtime runtime;
    GameApplication app;
};

void HudTest::SetUp() {
    resetGlobalValues();
    impl_ = new Impl;
    engine::Runtime& rt = impl_->runtime;
    rt.files.setSearchPaths({std::string(HARROWMERE_SOURCE_DIR) + "/assets/"});
    rt.textures.catalogue().loadFolder(std::string(HARROWMERE_SOURCE_DIR) + "/assets/catalogue");
    rt.host.setBackend(std::make_unique<engine::RecordingHostShell>(&rt.trace));
    rt.trace.setClock([&rt] { return rt.director.getClock(); });
    rt.trace.setSink([this](double clock, const std::string& line) { lines.push_back({clock, line}); });
    rt.director.onSceneShown = [&rt](engine::Scene* scene) { rt.trace.write("scene " + scene->traceName()); };
    ASSERT_TRUE(impl_->app.applicationDidFinishLaunching());
    wait(0.1);
}

void HudTest::TearDown() {
    delete impl_;
    impl_ = nullptr;
}

void HudTest::openScene(engine::Scene* scene) {
    engine::director()->replaceScene(scene);
    impl_->runtime.stepFrame();
}

void HudTest::openLesson(int number) {
    lines.clear();
    openScene(createLessonSceneFor(number));
}

void HudTest::wait(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds * 60 - 1e-9));
    for (int i = 0; i < frames; ++i) impl_->runtime.stepFrame();
}

void HudTest::tap(const engine::Vec2& window) {
    engine::EventDispatcher& input = impl_->runtime.dispatcher;
    const engine::Vec2 view(window.x, 768 - window.y);
    input.touchBegan(view);
    impl_->runtime.stepFrame();
    input.touchEnded(view);
}

void HudTest::back() {
    impl_->runtime.dispatcher.keyPressed(static_cast<int>(engine::KeyCode::Back));
    impl_->runtime.dispatcher.keyReleased(static_cast<int>(engine::KeyCode::Back));
}

double HudTest::clock() const { return impl_->runtime.director.getClock(); }

std::string HudTest::screen() const {
    engine::Scene* running = engine::director()->getRunningScene();
    return running ? running->traceName() : "";
}

LessonLayer* HudTest::lesson() const {
    engine::Scene* running = engine::director()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (auto* found = dynamic_cast<LessonLayer*>(child)) return found;
    return nullptr;
}

engine::Vec2 HudTest::onWindow(const engine::Vec2& hudPoint) const { return hud()->convertToWorldSpace(hudPoint); }

std::vector<Line> HudTest::find(const std::string& part, double from) const {
    std::vector<Line> found;
    for (const Line& line : lines)
        if (line.clock >= from - 1e-9 && line.text.find(part) != std::string::npos) found.push_back(line);
    return found;
}

unsigned HudTest::idOf(const std::string& file) const {
    std::vector<Line> plays = find(playOf(file));
    if (plays.empty()) return 0;
    const std::string& text = plays.back().text;
    size_t at = text.find("id=");
    return at == std::string::npos ? 0 : static_cast<unsigned>(std::stoul(text.substr(at + 3)));
}

bool HudTest::inputOn() const { return impl_->runtime.dispatcher.isEnabled(); }

}  // namespace hudtest
