// The random-input stress run (see StressRun.h).
//
//   harrowmere_stress --seed 7 --events 10000        one seed, as CI runs it
//   harrowmere_stress --fresh --events 200000 -j 4   a soak on fresh seeds, 5000 events a run
//
// Prints, per run, the events sent, the game time they took and where they
// went; on a failure, the seed and the shortest script that replays it.
// Exits 1 when any run failed.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/stress/StressRun.h"

namespace {

// Does not return: exit(2) ends the process, which next() in main relies on when a value is
// missing. The code 2 stays apart from 1, a failed run.
void usage() {
    std::fprintf(stderr,
                 "usage: harrowmere_stress [--seed N | --fresh] [--events N] [--per-run N] [-j N]\n"
                 "                         [--shrink-seconds S] [--failures DIR] [--script-out FILE]\n");
    std::exit(2);
}

// Both ratios are guarded because a game process that crashed or hung midway leaves no statistics,
// so game time and event count can be 0 here.
void printStats(uint32_t seed, const stress::RunStats& st, double wall, bool passed) {
    std::printf(
        "stress: seed %u %s: %ld events in %.0f s of game time (%.1f events/s of game time, %.1f s wall); "
        "%d steers, %d into a lesson\n",
        seed, passed ? "passed" : "FAILED", st.events, st.gameSeconds,
        st.gameSeconds > 0 ? st.events / st.gameSeconds : 0.0, wall, st.steers, st.steeredIntoLesson);
    std::printf("stress:   %ld of the events reached a live screen (%.0f%%)\n", st.liveEvents,
                st.events > 0 ? 100.0 * static_cast<double>(st.liveEvents) / static_cast<double>(st.events) : 0.0);
    std::printf("stress:   events by screen:");
    for (const auto& [name, n] : st.eventsOnScreen) std::printf(" %s=%ld", name.c_str(), n);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    stress::Options options;
    bool fresh = false;
    long perRun = 5000;
    int jobs = 1;
    bool seedGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the option's value, so the loop does not read it again as an option. With
        // "--seed 7", i goes from 1 to 2 and the loop resumes at 3.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--seed") {
            // strtoul gives 0 for text that is not a number, so such an argument selects seed 0.
            options.seed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
            seedGiven = true;
        } else if (a == "--fresh")
            fresh = true;
        else if (a == "--events")
            options.events = std::strtol(next().c_str(), nullptr, 10);
        else if (a == "--per-run")
            perRun = std::strtol(next().c_str(), nullptr, 10);
        else if (a == "-j")
            jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--shrink-seconds")
            options.shrinkSeconds = std::strtod(next().c_str(), nullptr);
        else if (a == "--failures")
            options.failureFolder = next();
        else if (a == "--script-out")
            options.scriptOut = next();
        else
            usage();
    }
    // fresh == seedGiven holds when both flags were given or neither. Both is a usage error;
    // neither falls back to the default seed 1 from Options.
    if (fresh == seedGiven || options.events <= 0 || perRun <= 0) {
        if (!fresh && !seedGiven) {
            fresh = false;
            seedGiven = true;
        } else
            usage();
    }

    if (!fresh) {
        const auto start = std::chrono::steady_clock::now();
        std::printf("stress: seed %u, %ld events\n", options.seed, options.events);
        std::fflush(stdout);
        stress::RunStats stats;
        bool passed = stress::runSeed(options, stats);
        printStats(options.seed, stats, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                   passed);
        return passed ? 0 : 1;
    }

    // A soak: runs of perRun events on fresh seeds, `jobs` at a time, each in a process of its own.
    std::random_device device;
    long left = options.events;
    int running = 0, failures = 0;
    long total = 0;
    double gameTotal = 0;
    const auto start = std::chrono::steady_clock::now();
    // wait() returns whichever run ends first. A run killed by a signal counts as failed, just
    // like one with a non-zero status.
    auto reap = [&]() {
        int status = 0;
        if (::wait(&status) > 0) {
            --running;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        }
    };
    // Each run reports its totals through a pipe line "events live seconds".
    int pipeFds[2];
    // Made before the first fork, so that the runs inherit the same write end.
    if (::pipe(pipeFds) != 0) return 2;
    while (left > 0) {
        while (running >= jobs) reap();
        stress::Options run = options;
        // The parent draws the seed and the run prints it, so a failure in a soak can be repeated
        // with --seed.
        run.seed = device();
        // 12000 events at 5000 a run give runs of 5000, 5000 and 2000.
        run.events = std::min(left, perRun);
        left -= run.events;
        // Empties the buffer before the fork, or the child could print the parent's pending text a
        // second time.
        std::fflush(stdout);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            const auto began = std::chrono::steady_clock::now();
            std::printf("stress: seed %u, %ld events\n", run.seed, run.events);
            stress::RunStats stats;
            bool passed = stress::runSeed(run, stats);
            printStats(run.seed, stats, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                       passed);
            char line[64];
            // The line is short and goes out in one write. POSIX keeps pipe writes of up to
            // PIPE_BUF bytes, at least 512, in one piece, so runs that end together do not mix
            // their lines.
            int n =
                std::snprintf(line, sizeof line, "%ld %ld %.3f\n", stats.events, stats.liveEvents, stats.gameSeconds);
            if (::write(pipeFds[1], line, static_cast<size_t>(n)) < 0) std::perror("stress");
            // reap() turns this status into the failure count; exit() also flushes the child's
            // stdout.
            std::exit(passed ? 0 : 1);
        }
        // Counts only a child that exists; otherwise the loops that call reap() would wait for one
        // that never comes.
        if (pid > 0) ++running;
    }
    while (running > 0) reap();
    ::close(pipeFds[1]);
    // The parent's own write end is closed by now. Were it still open, the read loop below would
    // never meet the end of the pipe.
    FILE* in = ::fdopen(pipeFds[0], "r");
    long events, live, liveTotal = 0;
    double seconds;
    // The totals are what the runs reported, not what was planned, so a run whose game died midway
    // adds 0 events.
    while (in && std::fscanf(in, "%ld %ld %lf", &events, &live, &seconds) == 3) {
        total += events;
        liveTotal += live;
        gameTotal += seconds;
    }
    std::printf(
        "stress: soak of %ld events on fresh seeds (%ld reached a live screen): %d failed run(s); "
        "%.1f events/s of game time, %.0f s wall\n",
        total, liveTotal, failures, gameTotal > 0 ? total / gameTotal : 0.0,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return failures ? 1 : 0;
}
