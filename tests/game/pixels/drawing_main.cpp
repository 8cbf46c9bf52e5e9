// The game tests that need pixels: every runner draws with the desktop face's
// offscreen renderer and reads pictures with its decoder, as the executable does.
#include <gtest/gtest.h>

#include "app/window/WindowCommand.h"

int main(int argc, char** argv) {
    harrowmere::installDesktopDrawing();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
