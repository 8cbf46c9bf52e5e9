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

Runtime::Runtime(const std::vector<std::string>& assetFolders) {
    runtimes().push_back(this);
    trace.setClock([this] { return director.getClock(); });

    // The trace kinds that the engine itself writes.
    director.onSceneShown = [this](Scene* scene) {
        if (scene) trace.write("scene " + scene->traceName());
    };
    dispatcher.onSwitch = [this](bool on) { trace.write(on ? "input on" : "input off"); };

    // The headless face: the recording host shell; no audio backend (sound is only traced).
    host.setBackend(std::make_unique<RecordingHostShell>(&trace));

    setAssetFolders(assetFolders);
}

void Runtime::setAssetFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> paths;
    for (const std::string& folder : folders)
        if (!folder.empty()) paths.push_back(folder.back() == '/' ? folder : folder + "/");
    files.setSearchPaths(paths);
    textures.catalogue().clear();
    // Later files overwrite earlier ones' sizes, so the first folder is read last.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        if (isFolder(*it + "catalogue")) textures.catalogue().loadFolder(*it + "catalogue");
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
