// harrowmere: the game in a window, or with --headless the script runner.
#include <cstring>

#include "app/runner/Commands.h"
#include "app/window/WindowCommand.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            harrowmere::printUsage();
            return 0;
        }
    }
    // Both faces draw with SDL: the window, and the headless shots.
    harrowmere::installDesktopDrawing();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) return harrowmere::runHeadlessCommand(argc, argv);
    return harrowmere::runWindowCommand(argc, argv);
}
