/*
 * Wraps one engine runtime and one game application, drives them with input and time, and turns
 * what happens into searchable lines. The constructor prepares the data folder, search paths,
 * trace sink, host shell and scene hook before it launches; the order matters, because later steps
 * already write to the trace. Input and time calls go through a short-lived HeadlessDriver on that
 * runtime, and script steps end in the same methods a test calls. Trace writes arrive in record(),
 * which feeds the listener and the kept lines that grep(), has() and timeOf() search. Some state
 * is registered outside the runner, so the destructor takes it back in a set order.
 */
#include "app/runner/GameRunner.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Classes/GameApplication.h"
#include "Classes/GlobalValues.h"
#include "app/runner/Script.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "platform/NativeMethods.h"

namespace harrowmere {

namespace {

// Screenshots are one pixel per design unit.
constexpr int kShotWidth = static_cast<int>(engine::kDesignWidth);
constexpr int kShotHeight = static_cast<int>(engine::kDesignHeight);

// Keeps what follows the last '/' or '.', so "org/harrowmere/app/AppActivity" gives "AppActivity".
// A name with neither separator comes back whole.
std::string simpleClassName(const std::string& classPath) {
    size_t cut = classPath.find_last_of("/.");
    return cut == std::string::npos ? classPath : classPath.substr(cut + 1);
}

// A path that cannot be looked up answers false, just as a plain file does.
bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates each level in turn, since mkdir makes only one: "a/b/c" asks for "a/", "a/b/" and
// "a/b/c/". A level that already exists simply makes mkdir fail, which is ignored. The leading
// slash is put back first, because splitting on '/' would otherwise turn an absolute path into a
// relative one.
void makeFolders(const std::string& path) {
    std::string partial;
    std::stringstream in(path);
    if (!path.empty() && path[0] == '/') partial = "/";
    for (std::string part; std::getline(in, part, '/');) {
        if (part.empty()) continue;
        partial += part + "/";
        ::mkdir(partial.c_str(), 0755);
    }
}

// A function-local static is built on first use, so setOffscreenDrawing() may be called at any
// point of start-up without depending on initialisation order.
OffscreenDrawing& offscreenDrawing() {
    static OffscreenDrawing drawing;
    return drawing;
}

// Needs both factories: with only one set, a runner is treated as having no drawing at all.
bool canDraw() { return offscreenDrawing().makeDecoder && offscreenDrawing().makeRenderer; }

// An absolute name ignores the folder, and an empty folder leaves the name as given. "shots" and
// "a.png" give "shots/a.png", and "shots/" gives the same without a doubled slash.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || (!name.empty() && name[0] == '/')) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

// Runners copy this value in their constructor, so a change here does not reach one that already
// exists.
void setOffscreenDrawing(OffscreenDrawing drawing) { offscreenDrawing() = std::move(drawing); }

std::string projectAssets() { return std::string(HARROWMERE_SOURCE_DIR) + "/assets/"; }
std::string builtAssets() { return std::string(HARROWMERE_BUILD_ASSETS_DIR) + "/"; }

namespace {
// Given a null buffer, realpath allocates the result itself, hence the free. A path that does not
// resolve gives "", which callers must tell apart from a real folder.
std::string realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return "";
    std::string out = resolved;
    std::free(resolved);
    return out;
}

// Reads the link Linux keeps to the running program, so the answer does not depend on the working
// directory or on how the program was started. "/opt/bin/harrowmere" gives "/opt/bin"; an
// unreadable link gives "".
std::string executableFolder() {
    std::string exe = realPath("/proc/self/exe");
    size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}
}  // namespace

// Tries the chosen folder, then the installed one, then the build tree. A chosen folder that is
// missing is an error and never falls through to the others, so a mistyped --assets cannot quietly
// run with different pictures.
std::vector<std::string> executableAssetFolders(const std::string& chosen, std::string& error) {
    if (!chosen.empty()) {
        if (isFolder(chosen)) return {chosen};
        error = "the assets folder " + chosen + " does not exist";
        return {};
    }
    const std::string here = executableFolder();
    // Installed: bin/harrowmere finds share/harrowmere beside bin/.
    const std::string installed = here + "/" + HARROWMERE_DATA_FROM_BIN;
    if (!here.empty() && isFolder(installed)) return {realPath(installed)};
    // Both sides are resolved paths, so links in either do not spoil the comparison. The check for
    // an empty `here` matters: an unresolvable build folder also gives "", and two empty strings
    // would match.
    if (!here.empty() && here == realPath(HARROWMERE_BUILD_DIR)) return {builtAssets(), projectAssets()};
    error = "no assets found beside " + (here.empty() ? std::string("the executable") : here) + " (expected " +
            installed + "); give them with --assets DIR";
    return {};
}

// An empty TMPDIR counts as unset. mkdtemp replaces the six X characters in place, so it needs a
// writable, zero-terminated copy rather than the string itself. Failure gives "".
std::string makeTempFolder(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) return "";
    return std::string(buffer.data());
}

// Empties the folder before removing it, because rmdir refuses one with entries left. An empty
// path returns at once; otherwise the loop would open "" and build names starting at "/".
void removeFolder(const std::string& path) {
    if (path.empty()) return;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            // These two entries are the folder itself and its parent; following them would recurse
            // without end or climb out of the tree.
            if (name == "." || name == "..") continue;
            std::string full = std::string(path).append("/").append(name);
            if (isFolder(full))
                removeFolder(full);
            else
                ::unlink(full.c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(path.c_str());
}

// The recording host shell, which also keeps every call with its class path
// and signature for tests.
class GameRunner::RecordingShell : public engine::HostShellBackend {
public:
    // Borrows both pointers: the runner owns the runtime that holds the trace and this shell.
    RecordingShell(engine::Trace* trace, GameRunner* runner) : inner_(trace), runner_(runner) {}

    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override {
        // The inner shell decides whether the method exists; the record is made either way, so a
        // call skipped after removeHostMethod() still shows up in hostCalls() with found set to
        // false.
        bool found = inner_.callStatic(className, method, signature, argument);
        HostCall call;
        call.time = runner_->clock();
        call.classPath = className;
        call.simpleClass = simpleClassName(className);
        call.method = method;
        call.signature = signature;
        call.argument = argument;
        call.found = found;
        if (runner_->options_.keepHostCalls) runner_->hostCalls_.push_back(std::move(call));
        return found;
    }
    void showAlert(const std::string& title, const std::string& message) override { inner_.showAlert(title, message); }
    engine::RecordingHostShell& inner() { return inner_; }

private:
    engine::RecordingHostShell inner_;
    GameRunner* runner_;
};

GameRunner::GameRunner(RunnerOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempFolder();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
        makeFolders(dataDir_);
    }

    // The game's globals outlive a runner, so they are reset before the runtime is built. Without
    // this, a second runner in the same process would start with the first one's values.
    resetGlobalValues();
    if (options_.assetFolders.empty()) options_.assetFolders = {builtAssets(), projectAssets()};
    runtime_ = std::make_unique<engine::Runtime>(options_.assetFolders);
    engine::Runtime& rt = *runtime_;
    // Set before settings.open() below, so that lines written while the store opens are caught.
    rt.trace.setSink([this](double clock, const std::string& line) { record(clock, line); });
    rt.random.seed(options_.seed);

    // Puts the extra folders ahead of the paths the runtime already has; the first folder holding
    // a file wins, so a fixture can stand in for a real asset.
    std::vector<std::string> search = options_.extraAssetFolders;
    for (const std::string& folder : rt.files.getSearchPaths()) search.push_back(folder);
    rt.files.setSearchPaths(search);
    rt.files.setWritablePath(dataDir_);
    rt.settings.open(dataDir_);

    auto shell = std::make_unique<RecordingShell>(&rt.trace, this);
    // The plain pointer is taken before ownership moves to the runtime's host. It stays usable
    // only as long as that backend does.
    shell_ = shell.get();
    rt.host.setBackend(std::move(shell));

    // An iris transition also says how long it runs and where it leads.
    auto shown = rt.director.onSceneShown;
    // Keeps the handler that was already there and calls it first, so wrapping adds to its work
    // instead of replacing it. A scene that is no transition, or one whose transition has ended,
    // adds no extra line.
    rt.director.onSceneShown = [this, shown](engine::Scene* scene) {
        ++sceneChanges_;
        if (shown) shown(scene);
        auto* transition = dynamic_cast<engine::TransitionScene*>(scene);
        if (transition && runtime_->director.isInTransition() && transition->getInScene())
            runtime_->trace.write("transition " + engine::Trace::number(static_cast<float>(transition->getDuration())) +
                                  " " + transition->getInScene()->traceName());
    };

    // Whatever asks for pixels (a shot, the game's own render texture) gets them drawn.
    if (canDraw()) {
        // The factories are copied now but used only in setUpDrawing(). The callback holds `this`,
        // which is why the destructor withdraws it before anything else.
        drawing_ = offscreenDrawing();
        engine::setOffscreenSetup([this] { setUpDrawing(); });
    }

    if (options_.launch) launch();
}

// The order is the point here: withdraw the setup callback, silence the trace, drop the runtime,
// delete the application, then release the drawing objects and reset the globals. The data folder
// goes last, once nothing is left that could write to it.
GameRunner::~GameRunner() {
    if (drawing_.makeRenderer) engine::setOffscreenSetup(nullptr);
    // The trace ends with the run: what leaving the last scene does is not part of it.
    runtime_->trace.setSink(nullptr);
    runtime_.reset();  // leaves every scene while the game's objects still stand
    delete app_;
    app_ = nullptr;
    // Clears the engine's pointer only if it still names this runner's renderer, so one installed
    // by someone else stays. The pointer is cleared before the object is freed.
    if (offscreen_ && engine::offscreenRenderer() == offscreen_.get()) engine::setOffscreenRenderer(nullptr);
    if (decoder_ && engine::pictureDecoder() == decoder_.get()) engine::setPictureDecoder(nullptr);
    offscreen_.reset();
    decoder_.reset();
    resetGlobalValues();
    // A folder the caller named is left alone, so a second runner can open it and see the stored
    // settings.
    if (ownsDataDir_) removeFolder(dataDir_);
}

void GameRunner::launch() {
    // A repeated call does nothing, so there is one application per runner.
    if (app_) return;
    // Runs while app_ is still null but the runtime is ready: setting() and removeHostMethod()
    // work here, while pause() and resume() do nothing.
    if (options_.beforeLaunch) options_.beforeLaunch(*this);
    app_ = harrowmereNativeMain();
    // The language is set before the launch handler runs, so the handler can already rely on it.
    app_->setDeviceLanguageCode(options_.language);
    app_->applicationDidFinishLaunching();
    // The launch frame: the first scene takes over at clock 0, so the splash
    // second is counted from the launch itself.
    runtime_->stepFrame(0);
}

// Replays the held lines first, so a late listener hears them in order before any new one. Passing
// an empty function just stops the listening and keeps the lines.
void GameRunner::setTraceListener(std::function<void(const std::string&)> listener) {
    listener_ = std::move(listener);
    if (!listener_) return;
    for (const std::string& line : lines_) listener_(line);
    // Lines were held only until someone listened.
    if (!options_.keepTrace) lines_.clear();
}

// With keepTrace off and no listener, a line is held while app_ is null and dropped afterwards.
// app_ is set before the launch handler runs, so lines from the launch itself are already past
// that point.
void GameRunner::record(double clock, const std::string& kindAndArgs) {
    std::string line = engine::Trace::clock(clock) + " " + kindAndArgs;
    if (listener_) listener_(line);
    // Unkept lines are held only until the launch, for a listener set before it.
    if (options_.keepTrace || (!listener_ && !app_)) lines_.push_back(std::move(line));
}

// --- time ---

void GameRunner::wait(double seconds) { driver().wait(seconds); }
void GameRunner::frames(int count) { driver().frames(count); }

// unique_ptr empties itself before destroying the runtime, so a host call made during that
// teardown finds runtime_ null and gets 0.
double GameRunner::clock() const { return runtime_ ? runtime_->director.getClock() : 0; }

// --- input ---

void GameRunner::tap(float x, float y) { driver().tap(x, y); }
void GameRunner::down(float x, float y) { driver().down(x, y); }
void GameRunner::move(float x, float y) { driver().move(x, y); }
void GameRunner::up(float x, float y) { driver().up(x, y); }
void GameRunner::drag(float x1, float y1, float x2, float y2, double seconds) {
    driver().drag(x1, y1, x2, y2, seconds);
}
void GameRunner::back() { driver().back(); }
void GameRunner::key(int code) { driver().key(code); }

void GameRunner::pause() {
    if (app_) app_->applicationDidEnterBackground();
}

void GameRunner::resume() {
    if (app_) app_->applicationWillEnterForeground();
}

// --- host shell ---

bool GameRunner::native(const std::string& name, const char* argument) {
    // The name is looked up before anything is called, so an unknown one has no effect. Only
    // ScaleMyView uses the argument.
    const NativeMethodName* found = findNativeMethod(name);
    if (!found) return false;
    switch (found->method) {
        case NativeMethod::SaveShareCallback:
            native::saveShareCallback();
            break;
        case NativeMethod::IsAdColonyAdAvailable:
            native::isAdColonyAdAvailable();
            break;
        case NativeMethod::AdColonyVideoShown:
            native::AdColonyVideoShown();
            break;
        case NativeMethod::ScaleMyView:
            native::ScaleMyView(argument);
            break;
    }
    return true;
}

// Booleans must be exactly "true" or "false". Numbers are read as far as they parse: for an int,
// "12px" stores 12 and "px" stores 0. An unknown type returns before the flush, with nothing
// stored.
bool GameRunner::setting(const std::string& key, const std::string& type, const std::string& value) {
    engine::Settings& store = runtime_->settings;
    if (type == "bool") {
        if (value != "true" && value != "false") return false;
        store.setBoolForKey(key, value == "true");
    } else if (type == "int") {
        store.setIntegerForKey(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
    } else if (type == "float") {
        store.setFloatForKey(key, std::strtof(value.c_str(), nullptr));
    } else if (type == "string") {
        store.setStringForKey(key, value);
    } else {
        return false;
    }
    store.flush();
    return true;
}

void GameRunner::removeHostMethod(const std::string& simpleClass, const std::string& method) {
    shell_->inner().removeMethod(simpleClass, method);
}

void GameRunner::removeAllHostMethods() { shell_->inner().removeAll(); }

std::vector<HostCall> GameRunner::hostCalls(const std::string& method) const {
    std::vector<HostCall> out;
    for (const HostCall& call : hostCalls_)
        if (call.method == method) out.push_back(call);
    return out;
}

void GameRunner::dictateRandom(const std::vector<uint32_t>& values) {
    for (uint32_t v : values) runtime_->random.dictate(v);
}

// --- pictures ---

// Drawing is set up on the first ask only: most runs never draw a picture.
void GameRunner::setUpDrawing() {
    // Makes repeated asks cheap: once a renderer exists, the setup returns straight away.
    if (offscreen_ || !drawing_.makeRenderer) return;
    decoder_ = drawing_.makeDecoder();
    // A decoder that is already installed keeps its place; this runner's own is then held but not
    // registered.
    if (!engine::pictureDecoder()) engine::setPictureDecoder(decoder_.get());
    offscreen_ = drawing_.makeRenderer();
    if (offscreen_) engine::setOffscreenRenderer(offscreen_.get());
}

bool GameRunner::shot(const std::string& file) {
    engine::Scene* running = scene();
    engine::Renderer* renderer = engine::offscreenRenderer();
    // Four bytes per pixel, starting at zero. The loop below sets every fourth byte (3, 7, 11 and
    // so on) to 255, so a shot with no renderer or no scene is opaque black rather than
    // transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(kShotWidth) * kShotHeight * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (renderer && running) {
        engine::DrawList list;
        engine::buildDrawList(running, list);
        renderer->renderToPixels(list, kShotWidth, kShotHeight, rgba);
    }
    std::string path = joinPath(options_.shotsDir, file);
    size_t slash = path.find_last_of('/');
    // For "out/a/x.png" this creates "out/" and "out/a/". A slash at position 0, as in "/x.png",
    // leaves no folder to make.
    if (slash != std::string::npos && slash > 0) makeFolders(path.substr(0, slash));
    if (!engine::savePng(path, kShotWidth, kShotHeight, rgba)) {
        runtime_->log.write("runner", "could not save the screenshot " + file);
        return false;
    }
    // Writes the name as the caller gave it, not the joined path, so the line is the same whatever
    // shotsDir is.
    runtime_->trace.write("shot " + engine::Trace::quote(file));
    return true;
}

namespace {

// "Sprite \"Splash.png\"": the class, then the picture, file or name that tells it apart.
std::string nodeLabel(const engine::Node* node) {
    const std::string cls = node->className();
    std::string described = node->describe();
    // A description that already starts with the class is used as it is, to avoid naming the class
    // twice. Otherwise "Sprite" with the description "Splash.png" becomes Sprite "Splash.png", and
    // the node's name is added only if the description does not contain it.
    if (described.compare(0, cls.size(), cls) == 0) return described;
    std::string out = cls;
    if (!described.empty()) out += " " + engine::Trace::quote(described);
    if (!node->getName().empty() && described.find(node->getName()) == std::string::npos)
        out += " name=" + engine::Trace::quote(node->getName());
    return out;
}

}  // namespace

void GameRunner::tree() {
    // Writes a node before its children, indented two spaces per level. The path is made of child
    // indexes: the root is "/", its first child "/0", and that child's third child "/0/2". The
    // depth test keeps the root's own slash from being doubled. A std::function is used so the
    // lambda can call itself by name.
    std::function<void(engine::Node*, const std::string&, int)> dump = [&](engine::Node* node, const std::string& path,
                                                                           int depth) {
        using engine::Trace;
        std::string line = "node " + std::string(static_cast<size_t>(depth) * 2, ' ') + path + " " + nodeLabel(node);
        line += " pos=" + Trace::number(node->getPositionX()) + "," + Trace::number(node->getPositionY());
        line += " scale=" + Trace::number(node->getScaleX()) + "," + Trace::number(node->getScaleY());
        line += " rot=" + Trace::number(node->getRotation());
        line += " opacity=" + std::to_string(node->getOpacity());
        line += " visible=" + Trace::boolean(node->isVisible());
        runtime_->trace.write(line);
        const auto& children = node->getChildren();
        for (size_t i = 0; i < children.size(); ++i)
            dump(children[i], path + (depth == 0 ? "" : "/") + std::to_string(i), depth + 1);
    };
    if (engine::Scene* running = scene()) dump(running, "/", 0);
}

// --- scripts ---

ScriptResult GameRunner::runScript(const std::string& text) {
    std::vector<ScriptStep> steps;
    ScriptError error;
    // The whole text is parsed before the first step runs, so a mistake on the last line means
    // nothing has been played.
    if (!parseScript(text, steps, error)) return {2, describeScriptError(error)};
    for (const ScriptStep& step : steps) runStep(step);
    return {};
}

void GameRunner::runStep(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    const auto& n = step.numbers;
    // Steps hold their numbers as given to them, and no index is checked here: a step built by
    // hand needs as many as its kind reads, for example five for Drag (two points, then seconds).
    auto f = [&n](size_t i) { return static_cast<float>(n[i]); };
    switch (step.kind) {
        case Kind::Wait:
            wait(n[0]);
            break;
        case Kind::Tap:
            tap(f(0), f(1));
            break;
        case Kind::Down:
            down(f(0), f(1));
            break;
        case Kind::Move:
            move(f(0), f(1));
            break;
        case Kind::Up:
            up(f(0), f(1));
            break;
        case Kind::Drag:
            drag(f(0), f(1), f(2), f(3), n[4]);
            break;
        case Kind::Back:
            back();
            break;
        case Kind::Key:
            key(static_cast<int>(n[0]));
            break;
        case Kind::Pause:
            pause();
            break;
        case Kind::Resume:
            resume();
            break;
        case Kind::Native:
            // Passes null when the step has no text, which keeps "no argument" distinct from an
            // empty one.
            native(step.name, step.hasText ? step.text.c_str() : nullptr);
            break;
        case Kind::Setting:
            setting(step.name, step.type, step.text);
            break;
        case Kind::Random:
            dictateRandom(step.values);
            break;
        case Kind::Shot:
            shot(step.name);
            break;
        case Kind::Tree:
            tree();
            break;
    }
}

// --- the trace ---

std::string GameRunner::traceText() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    return out;
}

// A `from` at or past the end finds nothing. Only kept lines are searched, so a mark() taken
// before clearTrace() no longer points to the same place.
std::vector<std::string> GameRunner::grep(const std::string& needle, size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].find(needle) != std::string::npos) out.push_back(lines_[i]);
    return out;
}

bool GameRunner::has(const std::string& needle, size_t from) const {
    for (size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].find(needle) != std::string::npos) return true;
    return false;
}

double GameRunner::timeOf(const std::string& needle, size_t from) const {
    for (size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].find(needle) != std::string::npos) return std::strtod(lines_[i].c_str(), nullptr);
    return -1;
}

// --- the running scene ---

engine::Scene* GameRunner::scene() const { return runtime_->director.getRunningScene(); }

engine::Layer* GameRunner::screen() const {
    engine::Scene* running = scene();
    // A transition is itself the running scene, so the search moves to the incoming one. If there
    // is none, the null test below catches it.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) running = transition->getInScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer;
    return nullptr;
}

// Reads the running scene itself, so during a transition it names the transition while screen()
// already looks at the incoming scene.
std::string GameRunner::screenName() const {
    engine::Scene* running = scene();
    return running ? running->traceName() : std::string();
}

void GameRunner::walk(engine::Node* root, const std::function<void(engine::Node*)>& visit) const {
    if (!root) root = scene();
    if (!root) return;
    std::function<void(engine::Node*)> go = [&](engine::Node* node) {
        visit(node);
        for (engine::Node* child : node->getChildren()) go(child);
        // The outgoing scene is visited before the incoming one, so during a transition
        // findPicture() prefers a match that is about to leave.
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(node)) {
            if (transition->getOutScene()) go(transition->getOutScene());
            if (transition->getInScene()) go(transition->getInScene());
        }
    };
    go(root);
}

std::vector<engine::Sprite*> GameRunner::findPictures(const std::string& picture, engine::Node* root) const {
    std::vector<engine::Sprite*> out;
    walk(root, [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // The picture name must match in full; part of a name finds nothing.
        if (sprite && sprite->getPictureName() == picture) out.push_back(sprite);
    });
    return out;
}

engine::Sprite* GameRunner::findPicture(const std::string& picture, engine::Node* root) const {
    auto all = findPictures(picture, root);
    return all.empty() ? nullptr : all.front();
}

engine::Vec2 GameRunner::worldPosition(const engine::Node* node) {
    if (!node) return {};
    const engine::Node* parent = node->getParent();
    // A node's position is measured in its parent's space, so the parent does the conversion. A
    // node without a parent is already in world units, and a null node gives a default Vec2.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace harrowmere
