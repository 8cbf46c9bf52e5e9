#include "Classes/GameApplication.h"
#include "engine/runtime/Runtime.h"

// Called once when the engine loads the game; the application object lives
// until the process ends.
GameApplication* harrowmereNativeMain() {
    engine::log("main", "harrowmereNativeMain: creating the application");
    if (GameApplication* existing = GameApplication::getInstance()) return existing;
    return new GameApplication();
}
