/*
 * Plays a script against the game without a window and streams the trace to standard output or to
 * a file. The options, the asset folders, the script text, its parsed steps and the trace file are
 * settled in that order, and a failure in one of them returns 2 before a GameRunner exists. After
 * that the game is built, given its trace listener, launched and fed the steps one by one. The
 * help text for both ways of running the program is kept here too.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Commands.h"
#include "app/runner/GameRunner.h"
#include "app/runner/Script.h"

namespace harrowmere {

namespace {

struct HeadlessArguments {
    std::string script, trace, shots, data, assets, lang = "en";
    uint32_t seed = engine::Random::kDefaultSeed;
};

// Stops at the first bad option with the reason in error; out may then be partly filled. When an
// option is repeated, the last value wins.
bool readArguments(int argc, char** argv, HeadlessArguments& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") continue;
        // Shares i with the loop by reference, so taking a value also steps past it. The next word
        // is taken whatever it looks like: "--script --trace" makes "--trace" the script's name.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--trace") {
            if (!value(out.trace)) return false;
        } else if (arg == "--shots") {
            if (!value(out.shots)) return false;
        } else if (arg == "--data") {
            if (!value(out.data)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assets)) return false;
        } else if (arg == "--lang") {
            if (!value(out.lang)) return false;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) return false;
            // strtoull sets errno on overflow but does not clear it on success, so an old error
            // would otherwise be mistaken for a bad seed.
            errno = 0;
            char* end = nullptr;
            unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            // strtoull reads empty text as 0 and wraps a negative number, so both are refused by
            // hand. "4294967295" passes, "4294967296" fails the range test, and "12x" fails
            // because end stops at the x.
            if (text.empty() || text[0] == '-' || *end != '\0' || errno != 0 || seed > 0xffffffffULL) {
                error = "--seed needs a number from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
            out.seed = static_cast<uint32_t>(seed);
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

bool readScript(const std::string& file, std::string& text) {
    // With no script the text stays empty and parses to no steps, so the run is just the launch.
    if (file.empty()) return true;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    // Binary mode hands the bytes over unchanged; the parser trims carriage returns itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

int runHeadlessCommand(int argc, char** argv) {
    HeadlessArguments args;
    std::string error;
    if (!readArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "harrowmere: %s (see harrowmere --help)\n", error.c_str());
        return 2;
    }
    std::vector<std::string> assetFolders = executableAssetFolders(args.assets, error);
    // An empty list is the sign of failure, and error then holds the text to print.
    if (assetFolders.empty()) {
        std::fprintf(stderr, "harrowmere: %s\n", error.c_str());
        return 2;
    }
    std::string text;
    if (!readScript(args.script, text)) {
        std::fprintf(stderr, "harrowmere: cannot read the script %s\n", args.script.c_str());
        return 2;
    }
    // Every line is understood before anything runs, so a bad one leaves no trace behind.
    std::vector<ScriptStep> steps;
    ScriptError scriptError;
    if (!parseScript(text, steps, scriptError)) {
        // Script errors go to standard output, where the trace also goes by default, while the
        // other failures here go to standard error.
        std::printf("%s\n", describeScriptError(scriptError).c_str());
        return 2;
    }

    // Opening with "wb" empties an existing file, so this waits until the script has parsed: a bad
    // script leaves an earlier trace as it was.
    FILE* out = stdout;
    if (!args.trace.empty()) {
        out = std::fopen(args.trace.c_str(), "wb");
        if (!out) {
            std::fprintf(stderr, "harrowmere: cannot write the trace to %s\n", args.trace.c_str());
            return 2;
        }
    }

    RunnerOptions options;
    options.dataDir = args.data;
    options.assetFolders = assetFolders;
    options.seed = args.seed;
    options.language = args.lang;
    options.shotsDir = args.shots;
    // The launch is held back until the listener is attached below, so that lines traced during
    // the launch reach it as well.
    options.launch = false;
    // The trace streams out as it is written; nothing needs it kept.
    options.keepTrace = false;
    options.keepHostCalls = false;
    {
        // This block ends the runner's life before the trace file is closed, because its listener
        // writes to the same FILE pointer.
        GameRunner game(options);
        game.setTraceListener([out](const std::string& line) {
            std::fputs(line.c_str(), out);
            std::fputc('\n', out);
        });
        game.launch();
        for (const ScriptStep& step : steps) game.runStep(step);
        std::fflush(out);
    }
    if (out != stdout) std::fclose(out);
    return 0;
}

// The text is itself the printf format, so a percent sign added to it would have to be doubled.
void printUsage() {
    std::printf(
        "usage: harrowmere [OPTIONS]              the game in a window\n"
        "       harrowmere --headless [OPTIONS]   a script of taps and waits, played without a window\n"
        "\n"
        "Both:\n"
        "  --data DIR        where settings and screenshots are kept (window: ~/.local/share/harrowmere;\n"
        "                    headless: a fresh temporary folder)\n"
        "  --lang CODE       the device language the game is told, two letters (default: from LANG)\n"
        "  --assets DIR      the game's pictures, sounds and data (default: ../share/harrowmere beside\n"
        "                    the executable, or the build tree's folders when run from there)\n"
        "  --help, -h        print this and exit\n"
        "\n"
        "Window:\n"
        "  --fullscreen      start in full screen (F11 or Alt+Enter toggles it)\n"
        "  --renderer KIND   auto (default), gpu or software; also HARROWMERE_RENDERER\n"
        "  --verbose         print the game's log lines on standard error\n"
        "\n"
        "Headless:\n"
        "  --script FILE     the script to play (- for standard input; none: just the launch)\n"
        "  --trace FILE      write the trace there instead of standard output\n"
        "  --shots DIR       the folder for the script's screenshots\n"
        "  --seed N          the game's random seed (0 to 4294967295)\n"
        "\n"
        "The script and trace format: docs/runner-format.md.\n");
}

}  // namespace harrowmere
