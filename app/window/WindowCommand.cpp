// The desktop face: the game in a window with real sound. The host shell here
// does what a person at a desktop expects: a share says where the screenshot
// was saved, advertisement requests and the cross-promotion button show as a
// short line on standard error, analytics go to the debug log (echoed there).
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <SDL.h>

#include "Classes/GameApplication.h"
#include "Classes/GlobalValues.h"
#include "app/runner/GameRunner.h"
#include "app/window/WindowCommand.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlRenderer.h"
#include "platform/NativeMethods.h"

namespace harrowmere {

namespace {

// Cuts after the last slash or dot, so "a/b/AppActivity" and "a.b.AppActivity" both give
// "AppActivity". A name with neither comes back whole.
std::string simpleName(const std::string& classPath) {
    size_t cut = classPath.find_last_of("/.");
    return cut == std::string::npos ? classPath : classPath.substr(cut + 1);
}

// Chooses what to do by the simple class name and the method. Calls it does not recognise are
// written to the log rather than refused.
class DesktopHostShell : public engine::HostShellBackend {
public:
    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override {
        (void)signature;
        const std::string cls = simpleName(className);
        // A missing argument becomes an empty string here, so the log branches below test argument
        // itself to tell missing from empty.
        const std::string arg = argument ? *argument : std::string();
        if (cls == "AppActivity" && method == "showMore") {
            say("cross-promotion button shown");
        } else if (cls == "AppActivity" && method == "hideMore") {
            say("cross-promotion button hidden");
        } else if (cls == "EngineActivity" && method == "showInterstitialAd") {
            say("full-screen advertisement requested");
        } else if (cls == "AndroidJNI" && method == "SaveImageAndroidJNI") {
            share(arg);
        } else if (cls == "AnalyticsBridge") {
            engine::log("Analytics", method + (argument ? " " + arg : std::string()));
        } else {
            engine::log("HostShell", cls + "." + method + (argument ? " \"" + arg + "\"" : std::string()));
        }
        // Unrecognised calls are answered with true as well.
        return true;
    }

    void showAlert(const std::string& title, const std::string& message) override {
        std::fprintf(stderr, "[alert] %s: %s\n", title.c_str(), message.c_str());
    }

private:
    static void say(const char* what) { std::fprintf(stderr, "[shell] %s\n", what); }

    // No share sheet on a desktop: say where the picture is and finish the
    // share as the phone's shell would, a moment later on the game thread.
    static void share(const std::string& file) {
        std::string path = engine::files().getWritablePath() + file;
        std::fprintf(stderr, "[shell] screenshot saved to %s\n", path.c_str());
        // The delay runs on the scene's scheduler. With no running scene there is nothing to
        // schedule on, so the callback is made at once and the share still finishes.
        if (engine::Scene* scene = engine::director()->getRunningScene())
            scene->scheduleOnce([](float) { native::saveShareCallback(); }, 0.3f, "desktopShareDone");
        else
            native::saveShareCallback();
    }
};

// A variable that is set but empty counts as unset. With neither XDG_DATA_HOME nor HOME the folder
// lies under the current one, at "./.local/share/harrowmere".
std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/harrowmere";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/harrowmere";
}

// Creates each level in turn, as mkdir makes just one: "/a/b" makes "/a/" and then "/a/b/". The
// result of mkdir is not looked at, because it also fails for a level that already exists. Empty
// parts, from a leading or doubled slash, are skipped.
void makeFolders(const std::string& path) {
    std::string partial = !path.empty() && path[0] == '/' ? "/" : "";
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');) {
        if (part.empty()) continue;
        partial += part + "/";
        ::mkdir(partial.c_str(), 0755);
    }
}

// "en_GB.UTF-8" -> "en"; the platform reports two lower-case letters.
std::string deviceLanguage() {
    const char* lang = std::getenv("LANG");
    // "C" is too short and "C.UTF-8" has a dot in second place, so both give "en". The casts
    // matter because isalpha is undefined for a negative char. The length test comes first, so
    // that lang[1] is a real character.
    if (!lang || std::strlen(lang) < 2 || !std::isalpha(static_cast<unsigned char>(lang[0])) ||
        !std::isalpha(static_cast<unsigned char>(lang[1])))
        return "en";
    return std::string{static_cast<char>(std::tolower(static_cast<unsigned char>(lang[0]))),
                       static_cast<char>(std::tolower(static_cast<unsigned char>(lang[1])))};
}

// SDL falls back to drawing nowhere when there is no display; a person would
// see nothing, so that counts as no display unless a driver was asked for.
bool displayAvailable() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    // Starts SDL's video part just to learn which driver it picks, then shuts it again. The name
    // is compared before the shutdown, while SDL still has a current driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

}  // namespace

// Answers 2 for bad options or missing asset folders, 1 when there is no display, and otherwise
// whatever runDesktop returns. The checks come first and touch nothing on disk; the game's state
// is set up after them.
int runWindowCommand(int argc, char** argv) {
    // The defaults from the environment are filled in before the loop, so an option simply
    // overwrites them.
    std::string data = defaultDataFolder();
    std::string lang = deviceLanguage();
    std::string renderer, assets;
    bool fullscreen = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--data" || arg == "--lang" || arg == "--renderer" || arg == "--assets") && i + 1 < argc) {
            (arg == "--data" ? data : arg == "--lang" ? lang : arg == "--assets" ? assets : renderer) = argv[++i];
        } else if (arg == "--fullscreen") {
            fullscreen = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr, "harrowmere: unknown option \"%s\" (see harrowmere --help)\n", arg.c_str());
            return 2;
        }
    }
    if (!renderer.empty() && renderer != "auto" && renderer != "gpu" && renderer != "software") {
        std::fprintf(stderr, "harrowmere: --renderer takes auto, gpu or software, not \"%s\"\n", renderer.c_str());
        return 2;
    }
    std::string error;
    const std::vector<std::string> assetFolders = executableAssetFolders(assets, error);
    if (assetFolders.empty()) {
        std::fprintf(stderr, "harrowmere: %s\n", error.c_str());
        return 2;
    }
    // Checked before makeFolders, so a run without a display does not leave a new data folder
    // behind.
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "harrowmere: no display to open a window on.\n"
                     "Run it headless instead, for example:\n"
                     "  harrowmere --headless --script scripts/demo.hms --shots out/demo-shots\n");
        return 1;
    }
    // The folder has to exist before the settings are opened in it below.
    makeFolders(data);
    resetGlobalValues();
    int status = 0;
    // Declared outside the block because the hooks capture it by reference and it is deleted after
    // the block.
    GameApplication* app = nullptr;
    {
        // The runtime lives for this block alone, so whatever is read from it must be read before
        // the closing brace.
        engine::Runtime runtime(assetFolders);
        // A player sees only what concerns them; --verbose echoes the game's log.
        runtime.log.setEcho(verbose);
        SDL_LogSetAllPriority(verbose ? SDL_LOG_PRIORITY_INFO : SDL_LOG_PRIORITY_WARN);
        runtime.files.setWritablePath(data);
        runtime.settings.open(data);
        runtime.host.setBackend(std::make_unique<DesktopHostShell>());

        engine::sdl::DesktopHooks hooks;
        // Captures by reference, which holds because app and lang outlive the runDesktop call. The
        // language is set before applicationDidFinishLaunching so that the game can already use it
        // while it starts.
        hooks.onLaunch = [&app, &lang] {
            app = harrowmereNativeMain();
            app->setDeviceLanguageCode(lang);
            app->applicationDidFinishLaunching();
        };
        hooks.onPause = [&app] {
            // app stays null until the launch hook has run, so a pause that came earlier would
            // have nothing to tell.
            if (app) app->applicationDidEnterBackground();
        };
        hooks.onResume = [&app] {
            if (app) app->applicationWillEnterForeground();
        };
        engine::sdl::DesktopOptions options;
        options.fullscreen = fullscreen;
        // No option and "auto" both match neither test and leave the default choice of
        // DesktopOptions in place.
        if (renderer == "gpu") options.renderer = engine::sdl::RendererChoice::Gpu;
        if (renderer == "software") options.renderer = engine::sdl::RendererChoice::Software;
        options.quietSoundLibrary = !verbose;
        options.onSoundOpened = [verbose](bool opened) {
            // Printed just in the quiet case, where the sound library has been told to keep quiet
            // as well.
            if (!opened && !verbose) std::fprintf(stderr, "harrowmere: no sound device, so the game plays silently\n");
        };
        status = engine::sdl::runDesktop(runtime, hooks, options);
        // Read here because the textures go away with the runtime at the end of this block.
        const size_t missing = runtime.textures.placeholderCount();
        if (missing > 0 && !verbose)
            std::fprintf(
                stderr,
                "harrowmere: %zu pictures were not found and were drawn as labelled boxes (--verbose names them)\n",
                missing);
    }
    // The runtime above no longer exists at this point, so the application's destructor must not
    // count on it. If the launch hook did not run, app is null and delete does nothing.
    delete app;
    // The display check has passed by now, so this covers a window that failed to open later,
    // inside runDesktop.
    if (status == 1) {
        std::fprintf(stderr,
                     "harrowmere: no window could be opened (no display?).\n"
                     "Run it headless instead, for example:\n"
                     "  harrowmere --headless --script scripts/demo.hms --shots out/demo-shots\n");
    }
    return status;
}

// Hands over makers, not objects: no decoder or renderer is created until one of them is called,
// and each call builds a new one that the caller owns.
void installDesktopDrawing() {
    OffscreenDrawing drawing;
    drawing.makeDecoder = [] { return std::make_unique<engine::sdl::SdlPictureDecoder>(); };
    drawing.makeRenderer = [] { return engine::sdl::SdlRenderer::createOffscreen(); };
    setOffscreenDrawing(std::move(drawing));
}

}  // namespace harrowmere
