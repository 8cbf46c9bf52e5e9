#pragma once
// A seeded stream of a small child's random input, sent to the whole game
// through the headless runner: taps anywhere, drags, the Back key and other
// keys, pause and resume, the host shell's native calls and waits, steering
// now and then through the level map into a random lesson. Every step is a
// line of the runner's script language, so whatever goes wrong can be
// replayed with `harrowmere --headless --seed N --script FILE`.
//
// Most events are steered onto a live screen: when a transition or the
// screen itself holds input off, or the app is in the background, the stream
// usually waits (or resumes) first; one event in ten still goes in regardless.
//
// After the stream (and at every steering moment) the game must find its way
// back: Back every 1.5 s, and within 20 s of game time the level map or the
// title screen is running and takes input (a share on the title screen that
// still waits for the host shell is the one allowed exception).
//
// Each run goes in a child process, so a crash or a sanitizer report ends
// only that child; the parent then shrinks the recorded lines to the
// shortest script that still fails the same way.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace stress {

struct RunStats {
    long events = 0;         // random-stream events sent (steering and recovery lines not counted)
    long liveEvents = 0;     // of those, sent while a screen took input (no transition, not paused)
    long lines = 0;          // every script line run
    double gameSeconds = 0;  // the game clock at the end
    int steers = 0, steeredIntoLesson = 0;
    std::map<std::string, long> eventsOnScreen;  // events sent while each screen ran
};

enum class Outcome { Passed, Stuck, Crashed, Hung };

struct RunResult {
    Outcome outcome = Outcome::Passed;
    std::string detail;              // why it failed (stuck on which screen, which signal)
    std::vector<std::string> lines;  // the script lines run, in order (recovery marked by "# recover")
    RunStats stats;
};

struct Options {
    uint32_t seed = 1;
    long events = 1000;
    double shrinkSeconds = 120;       // wall-clock budget for shrinking a failure
    int hangSeconds = 900;            // a child that runs longer than this is hung
    std::string failureFolder = ".";  // where a failing script is written
    std::string scriptOut;            // when set, every run's whole script is written there
};

// Runs one seeded stream in a child process.
RunResult generate(const Options& options);
// Runs the given lines, then the way back, in a child process.
RunResult replay(uint32_t seed, const std::vector<std::string>& lines, int hangSeconds);
// Drops chunks of lines while the failure stays the same kind; stops at the budget.
std::vector<std::string> shrink(uint32_t seed, const std::vector<std::string>& lines, Outcome kind,
                                double budgetSeconds, int hangSeconds);
// The whole job for one seed: generate, and on a failure shrink and print the
// seed and the shortest script. Answers whether it passed.
bool runSeed(const Options& options, RunStats& stats);

std::string outcomeName(Outcome outcome);

}  // namespace stress
