/*
 * Owns the Runtime that a test drives and keeps what its trace prints. The trace sink fills two
 * lists in step, so entry i of the times belongs to entry i of the lines, and the text queries
 * rely on that. Node lookups share one recursive walk that starts at the running scene.
 */
#include "tests/support/EngineHarness.h"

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

// The Runtime goes first by hand: members die in reverse order, so otherwise the two lists would
// be gone while a sink holding this could still be called during its teardown.
EngineHarness::~EngineHarness() { runtime_.reset(); }

void EngineHarness::run(Scene* scene) {
    if (runtime_->director.getRunningScene()) {
        runtime_->director.replaceScene(scene);
    } else {
        runtime_->director.runWithScene(scene);
    }
    frames(1);
}

void EngineHarness::pause() { runtime_->director.pause(); }
void EngineHarness::resume() { runtime_->director.resume(); }

namespace {
// With a name given, pred is not called and may be null. The node itself is tested before its
// children, and a null root, as when no scene runs, finds nothing.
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
