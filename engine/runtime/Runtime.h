#pragma once
// One running instance of the engine: the director, its scheduler, action
// manager and event dispatcher, and the services behind the narrow
// interfaces (audio, host shell, settings, files, pictures, log, random,
// trace). The game reaches them through the accessors below; a test or the
// runner makes a Runtime, and it becomes the current one.
//
// A new Runtime is the headless face: the asset folders it is given are the
// search path (the first that has a file wins), the picture catalogue is
// their catalogue/*.txt, the host shell records, and the trace gets
// "scene NAME" and "input on|off" lines from the director and the
// dispatcher. Its clock is the director's. Where the folders are is the
// caller's business: the engine knows no place of its own.

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Design.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/host/HostShell.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Trace.h"
#include "engine/storage/Settings.h"

namespace engine {

class Runtime {
public:
    // Becomes the current runtime; no folders: nothing is found until some are set.
    explicit Runtime(const std::vector<std::string>& assetFolders = {});
    ~Runtime();  // leaves every scene, frees everything, drains the pool
    static Runtime* current();

    Trace trace;
    Log log{&trace};
    Random random;
    FileUtils files;
    TextureCache textures;
    Audio audio{&trace, &files};
    HostShell host;
    Settings settings{&trace, &log};
    ActionManager actions;
    Scheduler scheduler;
    EventDispatcher dispatcher;
    Director director{&actions, &scheduler, &dispatcher};

    // The search path, and the picture catalogue read afresh from the folders'
    // catalogue/ (where two folders size the same picture, the earlier wins).
    void setAssetFolders(const std::vector<std::string>& folders);

    // Runs one frame: director loop, then the release pool drained.
    void stepFrame(double seconds = kFrameSeconds);
};

// Accessors for the game's code.
inline Runtime& runtime() { return *Runtime::current(); }
inline Director* director() { return &Runtime::current()->director; }
inline Audio& audio() { return Runtime::current()->audio; }
inline Settings& settings() { return Runtime::current()->settings; }
inline HostShell& host() { return Runtime::current()->host; }
inline FileUtils& files() { return Runtime::current()->files; }
inline TextureCache& textures() { return Runtime::current()->textures; }
inline uint32_t random32() { return Runtime::current()->random.next(); }
inline void log(const std::string& tag, const std::string& text) { Runtime::current()->log.write(tag, text); }

}  // namespace engine
