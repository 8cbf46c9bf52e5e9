#pragma once
// The whole game, headless: launched as a phone launches it (native entry,
// launch handler, splash screen) on a clock of fixed 1/60 s frames, with the
// recording audio and host shell and a settings store in a data folder.
// Everything it does observably lands in the trace ("T KIND ARGS" lines,
// docs/runner-format.md), which a test reads back.
//
// A game test, from launch to a lesson and back:
//
//   harrowmere::GameRunner game;                  // launched; splash running
//   game.wait(1.0);                               // the title screen is built
//   EXPECT_EQ(game.screenName(), "MainScreen");
//   size_t from = game.mark();
//   game.tap(512, 200);                           // design units, y up
//   game.wait(0.7);
//   EXPECT_TRUE(game.has("transition 0.6 LevelScreen", from));
//   auto* map = game.screenAs<LevelScreen>();
//   auto spots = game.findPictures("Level_Spot_1.png");
//
// Or a whole script, exactly as `harrowmere --headless --script` runs it:
//
//   game.runScript("wait 1\ntap 512 200\nwait 0.7\n");
//
// Options choose the data folder (a fresh temporary one by default, removed
// afterwards; give the same folder to two runners in turn for a second
// launch), the seed, the device language, extra asset folders searched before
// assets/ (test fixtures), and a step before the launch (store settings, take
// host-shell methods away). Only one runner lives at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class GameApplication;

namespace harrowmere {

// What draws offscreen for a run (a `shot`, the game's own render textures):
// the runner library links no window library, so the desktop face gives it its
// picture decoder and offscreen renderer (app/window/DesktopDrawing.h). A
// runner made while none is set draws nothing: its shots are black.
struct OffscreenDrawing {
    std::function<std::unique_ptr<engine::PictureDecoder>()> makeDecoder;
    std::function<std::unique_ptr<engine::Renderer>()> makeRenderer;
};
// For every runner made afterwards; an empty one takes it away.
void setOffscreenDrawing(OffscreenDrawing drawing);

class GameRunner;
struct ScriptStep;

struct RunnerOptions {
    std::string dataDir;  // "" : a fresh temporary folder, removed by the destructor
    uint32_t seed = engine::Random::kDefaultSeed;
    std::string language = "en";  // the device language as the platform reports it
    // The game's asset folders, first wins; none: the build tree's (builtAssets(), projectAssets()).
    std::vector<std::string> assetFolders;
    std::vector<std::string> extraAssetFolders;     // searched before the asset folders (test fixtures)
    std::string shotsDir;                           // where "shot FILE" puts relative names ("" : as given)
    bool launch = true;                             // false: call launch() yourself
    std::function<void(GameRunner&)> beforeLaunch;  // runs just before the native entry
    // What the runner keeps in memory for looking back: every trace line and
    // every host-shell call. A caller that streams the trace (the CLI) or runs
    // for long (a soak) turns them off; the listener still hears every line, and
    // the lines written before the launch are held for a listener set by then.
    bool keepTrace = true;
    bool keepHostCalls = true;
};

// One call from the game into the host shell, with everything the bridge passed.
struct HostCall {
    double time = 0;
    std::string classPath;    // "org/harrowmere/app/AppActivity"
    std::string simpleClass;  // "AppActivity"
    std::string method;       // "showMore"
    std::string signature;    // "()Lorg/harrowmere/app/AppActivity;"
    std::optional<std::string> argument;
    bool found = true;  // false: the shell lacked it and the call was skipped
};

// The outcome of runScript: exit status 0, or 2 with the message naming the line.
struct ScriptResult {
    int status = 0;
    std::string message;
    bool ok() const { return status == 0; }
};

class GameRunner {
public:
    explicit GameRunner(RunnerOptions options = RunnerOptions());
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Native entry and launch handler (done by the constructor unless options.launch is false).
    void launch();
    bool launched() const { return app_ != nullptr; }

    // --- time ---
    void wait(double seconds);  // whole frames, rounded up
    void frames(int count = 1);
    double clock() const;  // seconds since launch, as the trace writes it

    // --- the child and the device (design units: origin bottom left, y up) ---
    void tap(float x, float y);  // down, one frame, up at the same point
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // Down at the start, a move every frame along the line for `seconds`, up at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void back();  // the Back key pressed and released
    void key(int code);
    void pause();   // the app goes to the background
    void resume();  // and comes back

    // --- the host shell ---
    // Calls a native method: "saveShareCallback", "isAdColonyAdAvailable",
    // "AdColonyVideoShown" or "ScaleMyView" (its argument may be null). Answers
    // false for an unknown name.
    bool native(const std::string& name, const char* argument = nullptr);
    // The shell writes a stored setting and flushes (type: bool, int, float or string).
    bool setting(const std::string& key, const std::string& type, const std::string& value);
    // Takes methods away from the recording shell, so a test sees the calls skipped.
    void removeHostMethod(const std::string& simpleClass, const std::string& method);
    void removeAllHostMethods();
    const std::vector<HostCall>& hostCalls() const { return hostCalls_; }
    std::vector<HostCall> hostCalls(const std::string& method) const;

    // The next values the game's random source answers, in order.
    void dictateRandom(const std::vector<uint32_t>& values);

    // --- pictures of the running scene ---
    bool shot(const std::string& file);  // writes a PNG and a "shot FILE" line
    void tree();                         // writes the running scene's node lines

    // --- scripts ---
    ScriptResult runScript(const std::string& text);
    void runStep(const ScriptStep& step);

    // --- the trace ---
    const std::vector<std::string>& traceLines() const { return lines_; }
    std::string traceText() const;                 // every line, each ending in '\n'
    size_t mark() const { return lines_.size(); }  // a place to look from
    // Lines (from `from` on) that contain `needle`; has() answers whether there is one.
    std::vector<std::string> grep(const std::string& needle, size_t from = 0) const;
    bool has(const std::string& needle, size_t from = 0) const;
    // The clock of the first line from `from` on containing `needle`, or -1.
    double timeOf(const std::string& needle, size_t from = 0) const;
    void clearTrace() { lines_.clear(); }
    // How many scenes have been shown (transitions included), kept or not.
    size_t sceneChanges() const { return sceneChanges_; }
    // Every line also goes to this function: the lines written so far (what
    // the store said when it opened), then each as it is written (the CLI prints them).
    void setTraceListener(std::function<void(const std::string&)> listener);

    // --- the running scene ---
    engine::Scene* scene() const;
    // The running scene's screen layer (its first layer child); during an
    // iris transition, the incoming scene's.
    engine::Layer* screen() const;
    std::string screenName() const;  // as "scene NAME" lines write it
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }

    // Nodes under `root` (the running scene by default), depth first in child order.
    std::vector<engine::Sprite*> findPictures(const std::string& picture, engine::Node* root = nullptr) const;
    engine::Sprite* findPicture(const std::string& picture, engine::Node* root = nullptr) const;
    template <class T>
    std::vector<T*> findAll(engine::Node* root = nullptr) const {
        std::vector<T*> out;
        walk(root, [&out](engine::Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* findFirst(engine::Node* root = nullptr) const {
        auto all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // Where a node's anchor point lies in design units.
    static engine::Vec2 worldPosition(const engine::Node* node);
    void walk(engine::Node* root, const std::function<void(engine::Node*)>& visit) const;

    // --- the parts, for tests that need them ---
    engine::Runtime& runtime() { return *runtime_; }
    engine::Settings& settings() { return runtime_->settings; }
    GameApplication* app() const { return app_; }
    const std::string& dataDir() const { return dataDir_; }
    const RunnerOptions& options() const { return options_; }

private:
    class RecordingShell;
    void record(double clock, const std::string& kindAndArgs);
    void setUpDrawing();  // the offscreen renderer and picture decoder, on the first ask
    engine::HeadlessDriver driver() { return engine::HeadlessDriver(*runtime_); }

    RunnerOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<engine::Runtime> runtime_;
    RecordingShell* shell_ = nullptr;  // owned by the runtime's host shell
    GameApplication* app_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<HostCall> hostCalls_;
    size_t sceneChanges_ = 0;
    std::function<void(const std::string&)> listener_;
    OffscreenDrawing drawing_;  // what this run draws with, if anything
    std::unique_ptr<engine::Renderer> offscreen_;
    std::unique_ptr<engine::PictureDecoder> decoder_;
};

// The project's hand-written asset folder in the source tree (ends with '/').
std::string projectAssets();
// The pictures and sounds the build makes from art/ and sound/; searched before projectAssets().
std::string builtAssets();
// The asset folders the harrowmere executable uses: `chosen` when given (--assets),
// else the installed share folder beside its bin/, else the build tree's when it
// runs from there. Empty, with `error` saying why, when there are none.
std::vector<std::string> executableAssetFolders(const std::string& chosen, std::string& error);
// A new empty folder under the system's temporary folder.
std::string makeTempFolder(const std::string& prefix = "harrowmere-");
void removeFolder(const std::string& path);

}  // namespace harrowmere
