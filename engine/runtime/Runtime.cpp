#include "engine/runtime/Runtime.h"

#include <sys/stat.h>

#include <vector>

namespace engine {

namespace {
std::vector<Runtime*>& runtimes() {
    static std::vector<Runtime*> stack;
    return stack;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

Runtime* Runtime::current() { return runtimes().empty() ? nullptr : runtimes().back(); }

Runtime::Runtime() {
    runtimes().push_back(this);
    trace.setClock([this] { return director.getClock(); });

    // The trace kinds that the engine itself writes.
    director.onSceneShown = [this](Scene* scene) {
        if (scene) trace.write("scene " + scene->traceName());
    };
    dispatcher.onSwitch = [this](bool on) { trace.write(on ? "input on" : "input off"); };

    // The headless face: the recording host shell; no audio backend (sound is only traced).
    host.setBackend(std::make_unique<RecordingHostShell>(&trace));

    // Pictures and sounds made by the build come first, then the hand-written asset pack.
    const std::string assets = std::string(HARROWMERE_SOURCE_DIR) + "/assets/";
    files.setSearchPaths({std::string(HARROWMERE_BUILD_ASSETS_DIR) + "/", assets});
    if (isFolder(assets + "catalogue")) textures.catalogue().loadFolder(assets + "catalogue");
}

Runtime::~Runtime() {
    // Leave every scene while the managers still stand, then free what is left.
    director.endAll();
    ReleasePool::instance().drain();
    textures.removeAllTextures();
    ReleasePool::instance().drain();
    auto& stack = runtimes();
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        if (*it == this) {
            stack.erase(it);
            break;
        }
    }
}

void Runtime::stepFrame(double seconds) {
    director.mainLoop(seconds);
    ReleasePool::instance().drain();
}

}  // namespace engine
