// The headless runner: its script, its trace, and the harrowmere executable.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Classes/HintAnimation.h"
#include "app/runner/Script.h"
#include "shell_fixture.h"
#include "tests/support/TempFolder.h"

using harrowmere::GameRunner;

namespace {

// Finds the game next to the running test program by swapping the last part of its own path, so
// the working directory does not matter. readlink adds no terminating zero, so the string is built
// from the returned length. On failure the path is empty, which exists() reports as absent.
std::string executable() {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string self(buffer, static_cast<size_t>(n));
    return self.substr(0, self.find_last_of('/')) + "/harrowmere";
}

// True for anything stat can reach, folders and devices included. It follows symbolic links, so a
// dangling link counts as absent.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as they are,
// which the trace and picture checks rely on.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The status stays -1 when the command could not be started or did not exit normally, so it cannot
// be mistaken for the 0 or 2 that the tests expect.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the executable with its standard error thrown away.
Outcome runGame(const std::string& arguments) {
    Outcome run;
    // popen hands the line to a shell, so the arguments may hold redirections, as the test with
    // the script on standard input does.
    std::string command = executable() + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, n);
    // pclose waits for the command and returns a wait status, not an exit code, so the code has to
    // be unpacked. The loop above reads to the end of the output first, so the command is not left
    // blocked on a full pipe.
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        // When the game has not been built, the tests of this fixture are skipped and do not fail.
        if (!exists(executable())) GTEST_SKIP() << "harrowmere is not built next to the tests";
    }
    // Returns the full path, ready for the command line. The temporary stream is closed by the end
    // of its statement, so the text is complete before the game opens the file.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    engine_test::TempFolder scratch{"hm-cli-"};
    // Members are initialised in the order of their declaration, so folder has to stay below
    // scratch, whose path it copies.
    const std::string folder = scratch.path();
};

const char* const kTour =
    "# splash, then the title screen\n"
    "\n"
    "wait 1.1\n"
    "tap 512 384\n"
    "drag 100 100 400 300 0.25\n"
    "random 7 4294967295\n"
    "native ScaleMyView 89\n"
    "wait 0.6\n"
    "setting Favourite string blue sky\n"
    "native saveShareCallback\n"
    "back\n"
    "key 15\n"
    "pause\n"
    "wait 0.5\n"
    "resume\n"
    "tree\n"
    "wait 0.01\n";

}  // namespace

// --- the script, through the library ---

TEST(Script, ALineThatCannotBeUnderstoodStopsTheRunBeforeAnythingRuns) {
    // One bad line per case: too few or too many words, text or a fraction where a whole number is
    // needed, an unknown command, type or native method, and numbers out of range. 1e999 is too
    // large for a double, while 1e300 fits into one and is still refused as a wait.
    struct Case {
        const char* line;
    } cases[] = {{"tap 1"},
                 {"tap 1 2 3"},
                 {"wait"},
                 {"wait -1"},
                 {"wait soon"},
                 {"jump 3 4"},
                 {"drag 1 2 3 4"},
                 {"key six"},
                 {"key 1.5"},
                 {"native fly"},
                 {"native saveShareCallback now"},
                 {"setting K bool yes"},
                 {"setting K int 1.5"},
                 {"setting K colour red"},
                 {"setting K"},
                 {"random"},
                 {"random -1"},
                 {"random 4294967296"},
                 {"shot"},
                 {"tree now"},
                 {"back 1"},
                 {"tap 1e999 2"},
                 {"wait 1e300"},
                 {"drag 1 2 3 4 5e6"}};
    GameRunner game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        size_t from = game.mark();
        std::string script = std::string("wait 0.5\ntap 10 10\n") + c.line + "\nwait 1\n";
        harrowmere::ScriptResult result = game.runScript(script);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.message.find("line 3"), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.line), std::string::npos) << result.message;
        EXPECT_EQ(game.mark(), from);  // not even the lines before it ran
    }
}

TEST(Script, EveryKindOfLineIsUnderstood) {
    std::vector<harrowmere::ScriptStep> steps;
    harrowmere::ScriptError error;
    ASSERT_TRUE(harrowmere::parseScript(std::string(kTour) +
                                            "down 1 2\nmove 3 4\nup 5 6\nnative isAdColonyAdAvailable\n"
                                            "native AdColonyVideoShown\nnative ScaleMyView\nsetting A bool true\n"
                                            "setting B int -3\nsetting C float 0.5\nsetting D string\nshot a.png\n",
                                        steps, error))
        << harrowmere::describeScriptError(error);
    // The tour gives 15 steps and the lines added here 11: three touches, three native calls, four
    // settings and a shot. A line added to kTour changes this count.
    EXPECT_EQ(steps.size(), 26u);
    EXPECT_EQ(steps[0].line, 3);  // comments and blank lines are skipped, not renumbered
}

// Keeps the parser's table and the runner's dispatch in step: a method added to kNativeMethods
// alone fails at game.native. The refusal of an unknown name is kept because its reason must list
// each known method.
TEST(Script, EveryNativeMethodTheScriptKnowsTheRunnerCalls) {
    GameRunner game;
    game.wait(1);
    std::vector<harrowmere::ScriptStep> steps;
    harrowmere::ScriptError error;
    ASSERT_FALSE(harrowmere::parseScript("native fly\n", steps, error));
    const std::string unknown = error.reason;
    for (const harrowmere::NativeMethodName& method : harrowmere::kNativeMethods) {
        SCOPED_TRACE(method.name);
        EXPECT_NE(unknown.find(method.name), std::string::npos) << unknown;  // offered as a choice
        EXPECT_TRUE(harrowmere::parseScript(std::string("native ") + method.name + "\n", steps, error))
            << harrowmere::describeScriptError(error);
        // The argument is "1" for methods that take one and null for the others.
        EXPECT_TRUE(game.native(method.name, method.takesArgument ? "1" : nullptr));
    }
    EXPECT_FALSE(game.native("fly"));
}

// At 60 frames a second 0.01 s is 0.6 of a frame and becomes one frame. 0.5 s is exactly 30 frames
// and gets no extra one, which makes 31 in all. A wait of 0 adds none.
TEST(Script, WaitsAreWholeFramesRoundedUp) {
    GameRunner game;
    double start = game.clock();
    ASSERT_TRUE(game.runScript("wait 0.01\n").ok());
    EXPECT_NEAR(game.clock() - start, 1.0 / 60, 1e-9);
    ASSERT_TRUE(game.runScript("wait 0.5\n").ok());
    EXPECT_NEAR(game.clock() - start, 31.0 / 60, 1e-9);
    ASSERT_TRUE(game.runScript("wait 0\n").ok());
    EXPECT_NEAR(game.clock() - start, 31.0 / 60, 1e-9);
}

TEST(Script, TheTreeListsTheRunningScene) {
    GameRunner game;
    size_t from = game.mark();
    ASSERT_TRUE(game.runScript("tree\n").ok());
    std::vector<std::string> nodes = game.grep(" node ", from);
    // Guards the three indexes below. Each line carries the node's path by child index, so "/0/0"
    // is the first child of the first child of the scene, and the indentation grows with the
    // depth.
    ASSERT_GE(nodes.size(), 3u);
    EXPECT_NE(nodes[0].find("node / Scene"), std::string::npos) << nodes[0];
    EXPECT_NE(nodes[1].find("node   /0 SplashScreen"), std::string::npos) << nodes[1];
    EXPECT_NE(nodes[2].find("node     /0/0 Sprite \"Splash.png\" pos=512,384 scale=1,1 rot=0 opacity=255 "
                            "visible=true"),
              std::string::npos)
        << nodes[2];
}

// Everything after the type is the value, spaces and quotes included. The store keeps it as
// written, while the trace puts it in quotes and escapes the quotes inside.
TEST(Script, ASettingLineStoresAndFlushes) {
    GameRunner game;
    size_t from = game.mark();
    ASSERT_TRUE(game.runScript("setting Favourite string blue \"sky\"\nsetting Count int 7\n").ok());
    EXPECT_EQ(game.settings().getStringForKey("Favourite"), "blue \"sky\"");
    EXPECT_TRUE(game.has("store Favourite \"blue \\\"sky\\\"\"", from));
    EXPECT_TRUE(game.has("store Count 7", from));
}

TEST(Script, NumbersAreWrittenAsPlainDecimals) {
    // The hint layer parks its hands a million units out; the trace says so in digits.
    GameRunner game;
    // The splash is over after one second, so its own change of scene does not come in and replace
    // the scene built below.
    game.wait(1.0);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* stage = engine::Layer::create();
    scene->addChild(stage, 0);
    stage->addChild(HintAnimation::create(), 100);
    engine::director()->replaceScene(scene);
    // Runs a frame after replaceScene, before the tree is listed, so that the new scene is the one
    // running.
    game.frames(1);
    size_t from = game.mark();
    ASSERT_TRUE(game.runScript("tree\n"
                               "setting Far float 100000\n"
                               "setting Near float 0.0001\n"
                               "setting Tiny float 0.00000125\n"
                               "setting Half float -0.5\n")
                    .ok());
    EXPECT_TRUE(game.has("Sprite \"Common_Indication_Hand.png\" pos=1000000,1000000 ", from));
    EXPECT_TRUE(game.has("Sprite \"Common_caution-mark.png\" pos=10000,10000 ", from));
    EXPECT_TRUE(game.has("store Far 100000", from));
    EXPECT_TRUE(game.has("store Near 0.0001", from));
    EXPECT_TRUE(game.has("store Tiny 0.00000125", from));
    EXPECT_TRUE(game.has("store Half -0.5", from));
    // Default stream formatting would write 1000000 as 1e+06 and 0.00000125 as 1.25e-06. These two
    // searches catch either form anywhere in the lines since the mark.
    EXPECT_TRUE(game.grep("e+", from).empty() && game.grep("e-0", from).empty());
}

TEST(Script, AShotWritesAPictureAndSaysSo) {
    engine_test::TempFolder scratch("hm-shots-");
    harrowmere::RunnerOptions options;
    options.shotsDir = scratch.path();
    std::string shots = options.shotsDir;
    {
        GameRunner game(options);
        ASSERT_TRUE(game.runScript("wait 0.2\nshot splash.png\n").ok());
        EXPECT_TRUE(game.has("shot \"splash.png\""));
        std::string png = readFile(shots + "/splash.png");
        ASSERT_GT(png.size(), 8u);
        // A PNG file starts with an eight-byte signature whose letters "PNG" follow one leading
        // byte, hence the offset of 1. The size check above demands more than the signature alone.
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
}

// --- the executable ---

TEST_F(Executable, ABadLineExitsWithTwoAndOnlyItsMessage) {
    std::string script = write("bad.hms", "wait 1\ntap 512\n");
    std::string trace = folder + "/trace.txt";
    Outcome run = runGame("--headless --script " + script + " --trace " + trace);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("line 2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("tap 512"), std::string::npos) << run.out;
    // The first newline is also the last character, which proves that there is exactly one line.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;  // one line, nothing else
    // The trace file must not even be created, because the script is refused before the run
    // starts.
    EXPECT_FALSE(exists(trace));

    // Without --trace the trace shares standard output with the message. Equal output therefore
    // means that no trace line was written before the refusal.
    Outcome toStdout = runGame("--headless --script " + script);
    EXPECT_EQ(toStdout.status, 2);
    EXPECT_EQ(toStdout.out, run.out);
}

// The whole output is compared, so anything that varies between runs, such as real time or an
// address, would break it if it got into the trace. Both runs have the same seed.
TEST_F(Executable, TheSameScriptGivesTheSameTraceByteForByte) {
    std::string script = write("tour.hms", kTour);
    Outcome first = runGame("--headless --script " + script + " --seed 42");
    Outcome second = runGame("--headless --script " + script + " --seed 42");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
    // rfind with position 0 tests for a prefix: the trace has to begin with this line, not just
    // contain it.
    EXPECT_EQ(first.out.rfind("0.000 log main", 0), 0u) << first.out.substr(0, 80);
    EXPECT_NE(first.out.find("1.000 scene MainScreen"), std::string::npos);

    std::string traceFile = folder + "/trace.txt";
    // With --trace the lines go to the file and standard output stays empty. The file must hold
    // the same bytes that the run without it printed.
    Outcome toFile = runGame("--headless --script " + script + " --seed 42 --trace " + traceFile);
    EXPECT_EQ(toFile.status, 0);
    EXPECT_TRUE(toFile.out.empty());
    EXPECT_EQ(readFile(traceFile), first.out);
}

TEST_F(Executable, TheScriptMayComeOnStandardInput) {
    std::string script = write("tour.hms", kTour);
    Outcome fromFile = runGame("--headless --script " + script);
    // "-" stands for standard input, and the shell started by runGame connects the script to it.
    Outcome fromInput = runGame("--headless --script - < " + script);
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(fromInput.out, fromFile.out);
}

TEST_F(Executable, ADataFolderGivenTwiceKeepsItsSettings) {
    std::string data = folder + "/data";
    // The script runs after the launch, so "Bear" is stored too late for this run's own reset
    // pass. The second run on the same data folder finds it under key 1000 and stores
    // SpineDataFlag_Bear. This is the reset pass from the launch tests, seen from outside.
    std::string first = write("first.hms", "setting 1000 string Bear\nwait 0.1\n");
    std::string second = write("second.hms", "wait 0.1\n");
    Outcome one = runGame("--headless --script " + first + " --data " + data);
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.out.find("SpineDataFlag_"), std::string::npos);  // a first launch
    Outcome two = runGame("--headless --script " + second + " --data " + data);
    ASSERT_EQ(two.status, 0);
    EXPECT_NE(two.out.find("0.000 store SpineDataFlag_Bear false"), std::string::npos) << two.out;

    // Without --data every run is a first launch.
    Outcome fresh = runGame("--headless --script " + second);
    EXPECT_EQ(fresh.out.find("SpineDataFlag_"), std::string::npos);
}

// A seed that is not a number and an unknown option both end with status 2, the same as a bad
// script.
TEST_F(Executable, TheLanguageAndSeedOptionsAreRead) {
    std::string script = write("r.hms", "wait 0.1\n");
    EXPECT_EQ(runGame("--headless --script " + script + " --lang de --seed 7").status, 0);
    EXPECT_EQ(runGame("--headless --script " + script + " --seed minus").status, 2);
    EXPECT_EQ(runGame("--headless --bogus").status, 2);
}

// The store speaks once at launch when its file is damaged or no file at all;
// that line is part of the trace, and the game starts all the same.
TEST_F(Executable, WhatTheStoreSaysAtLaunchIsInTheTrace) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // puts its broken store at the path it is given.
        void (*make)(const std::string& path);
        const char* said;
    };
    // The last two cases can hang a careless reader: opening a FIFO for reading waits for a
    // writer, and /dev/zero never ends. A run that finishes shows that the store did not try to
    // read them through.
    const Case cases[] = {
        {"broken", [](const std::string& p) { std::ofstream(p) << "<settings><int"; }, "not well-formed XML"},
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "it is a FIFO"},
        {"zero", [](const std::string& p) { (void)::symlink("/dev/zero", p.c_str()); }, "it is a device"},
    };
    std::string script = write("title.hms", "wait 1.1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = folder + "/" + c.name;
        ::mkdir(data.c_str(), 0755);
        // The store file has to be in place before the game starts, because it is read at launch.
        c.make(data + "/UserDefault.xml");
        Outcome run = runGame("--headless --script " + script + " --data " + data);
        EXPECT_EQ(run.status, 0);
        // Searching from position 0 makes this the very first line of the trace. The message is
        // traced as a quoted string, so the quotes around the path inside it appear with
        // backslashes.
        EXPECT_EQ(run.out.rfind("0.000 log Settings \"\\\"" + data + "/UserDefault.xml\\\" is broken (", 0), 0u)
            << run.out.substr(0, 300);
        EXPECT_NE(run.out.find(c.said), std::string::npos);
        EXPECT_NE(run.out.find("scene MainScreen"), std::string::npos);
    }
}

// A runner told to keep nothing holds nothing once launched, however long it
// runs: the lines up to the launch wait for a listener, and go to it.
TEST(Runner, KeepingNothingHoldsNothingAfterTheLaunch) {
    harrowmere::RunnerOptions options;
    options.keepTrace = false;
    options.keepHostCalls = false;
    // The launch is held back and started by hand, so the number of kept lines can be taken right
    // after it.
    options.launch = false;
    GameRunner game(options);
    game.launch();
    const size_t before = game.traceLines().size();  // the store's and the native entry's
    game.wait(5.3);
    game.tap(761, 87);  // the play button: title to map
    game.wait(1.6);
    // Proves that the game went on from screen to screen. Without it, an unchanged number of lines
    // could simply mean that nothing had happened.
    EXPECT_GE(game.sceneChanges(), 3u);
    EXPECT_EQ(game.traceLines().size(), before) << "lines after the launch were kept";
    EXPECT_TRUE(game.hostCalls().empty());

    std::vector<std::string> heard;
    game.setTraceListener([&heard](const std::string& line) { heard.push_back(line); });
    // Setting the listener hands it the waiting lines at once, and the runner's own list is empty
    // afterwards.
    EXPECT_EQ(heard.size(), before);
    EXPECT_TRUE(game.traceLines().empty());
    game.tap(200, 400);
    game.wait(1.7);
    // From now on new lines go straight to the listener: heard grows while the runner's list stays
    // empty.
    EXPECT_GT(heard.size(), before);
    EXPECT_TRUE(game.traceLines().empty());
}
