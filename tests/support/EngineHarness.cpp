#include "tests/support/EngineHarness.h"

#include <cmath>

namespace engine_test {

using namespace engine;

EngineHarness::EngineHarness()
    : runtime_(std::make_unique<Runtime>(
          std::vector<std::string>{HARROWMERE_BUILD_ASSETS_DIR "/", HARROWMERE_SOURCE_DIR "/assets/"})) {
    runtime_->trace.setSink([this](double t, const std::string& line) {
        lines_.push_back(Trace::clock(t) + " " + line);
        times_.push_back(t);
    });
}

EngineHarness::~EngineHarness() { runtime_.reset(); }

void EngineHarness::run(Scene* scene) {
    if (runtime_->director.getRunningScene()) {
        runtime_->director.replaceScene(scene);
    } else {
        runtime_->director.runWithScene(scene);
    }
    frames(1);
}

void EngineHarness::frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->stepFrame(kFrame);
}

int EngineHarness::framesFor(double s) {
    if (s <= 0) return 0;
    return static_cast<int>(std::ceil(s / kFrame - 1e-9));
}

void EngineHarness::seconds(double s) { frames(framesFor(s)); }

void EngineHarness::down(float x, float y) { runtime_->dispatcher.touchBegan(toView(x, y)); }
void EngineHarness::move(float x, float y) { runtime_->dispatcher.touchMoved(toView(x, y)); }
void EngineHarness::up(float x, float y) { runtime_->dispatcher.touchEnded(toView(x, y)); }
void EngineHarness::cancel(float x, float y) { runtime_->dispatcher.touchCancelled(toView(x, y)); }

void EngineHarness::tap(float x, float y) {
    down(x, y);
    frames(1);
    up(x, y);
}

void EngineHarness::drag(float x1, float y1, float x2, float y2, double s) {
    down(x1, y1);
    const int n = framesFor(s);
    for (int i = 1; i <= n; ++i) {
        frames(1);
        const float f = static_cast<float>(i) / static_cast<float>(n);
        move(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
    }
    up(x2, y2);
}

void EngineHarness::key(int code) {
    runtime_->dispatcher.keyPressed(code);
    runtime_->dispatcher.keyReleased(code);
}

void EngineHarness::pause() { runtime_->director.pause(); }
void EngineHarness::resume() { runtime_->director.resume(); }

namespace {
Node* depthFirst(Node* node, const std::string* name, bool (*pred)(Node*)) {
    if (!node) return nullptr;
    if (name ? node->getName() == *name : pred(node)) return node;
    for (Node* child : node->getChildren())
        if (Node* found = depthFirst(child, name, pred)) return found;
    return nullptr;
}
}  // namespace

Node* EngineHarness::find(const std::string& name) const { return depthFirst(runningScene(), &name, nullptr); }

Node* EngineHarness::findIf(bool (*pred)(Node*)) const { return depthFirst(runningScene(), nullptr, pred); }

std::vector<std::string> EngineHarness::linesWith(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
}

double EngineHarness::timeOf(const std::string& text) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].find(text) != std::string::npos) return times_[i];
    return -1;
}

std::string EngineHarness::dump() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    return out;
}

}  // namespace engine_test
