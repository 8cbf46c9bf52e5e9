// The whole game dying in the middle of its own settings flush (the process
// ends at once: no destructor, no later flush), then launched again on the
// same data folder: the settings are the old ones or the new ones, the
// launch finds nothing broken, and the game goes on to its title screen.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "app/runner/GameRunner.h"
#include "engine/storage/Settings.h"
#include "tests/support/TempFolder.h"

namespace {

size_t gDieAtByte = static_cast<size_t>(-1);
const char* gDieAtStep = nullptr;

void dieAtByte(size_t done, size_t) {
    if (done == gDieAtByte) ::_exit(0);
}
void dieAtStep(const char* step) {
    if (gDieAtStep && std::string(step) == gDieAtStep) ::_exit(0);
}

}  // namespace

TEST(SettingsCrashLaunch, TheGameDyingMidFlushLaunchesAgainWithTheOldOrTheNewSettings) {
    engine_test::TempFolder scratch("harrowmere-crash-");
    const std::string& data = scratch.path();
    std::mt19937 rng(77);
    const char* const kSteps[] = {"write", "sync", "rename", "renamed"};
    bool adAvailable = false;
    int round = -1;  // the stored "round" (none yet)

    for (int r = 0; r < 40; ++r) {
        const bool byByte = rng() % 2 == 0;
        const size_t byte = rng() % 200;
        const char* step = kSteps[rng() % 4];
        // Half the rounds the game's own native call flushes; the others the shell writes a setting.
        const bool viaNative = rng() % 2 == 0;
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            harrowmere::RunnerOptions options;
            options.dataDir = data;
            harrowmere::GameRunner game(options);
            game.wait(0.5);
            gDieAtByte = byByte ? byte : static_cast<size_t>(-1);
            gDieAtStep = byByte ? nullptr : step;
            game.settings().flushWriteHook = dieAtByte;
            game.settings().flushStepHook = dieAtStep;
            if (viaNative)
                game.native(adAvailable ? "AdColonyVideoShown" : "isAdColonyAdAvailable");
            else
                game.setting("round", "int", std::to_string(r));
            ::_exit(3);  // the flush finished without dying (a byte past the end of the file)
        }
        ASSERT_GT(pid, 0);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << r;
        const bool finished = WEXITSTATUS(status) == 3;
        const bool diedAfterRename = !byByte && std::string(step) == "renamed";

        harrowmere::RunnerOptions options;
        options.dataDir = data;
        harrowmere::GameRunner again(options);
        SCOPED_TRACE("round " + std::to_string(r) +
                     (byByte ? " byte " + std::to_string(byte) : std::string(" step ") + step));
        EXPECT_TRUE(again.grep("Settings").empty()) << again.grep("Settings").front();
        const bool isNew = finished || diedAfterRename;
        if (viaNative) {
            if (isNew) adAvailable = !adAvailable;
            EXPECT_EQ(again.settings().getBoolForKey("isAdColonyAdAvailable"), adAvailable);
        } else {
            if (isNew) round = r;
            EXPECT_EQ(again.settings().getIntegerForKey("round", -1), round);
        }
        again.wait(1.2);
        EXPECT_EQ(again.screenName(), "MainScreen");
    }
}
