/*
 * Plays input against a game in a forked child and works out from what the child leaves behind how
 * the run ended. Stream picks the random steps; Session records and runs them. inChild forks,
 * waits, then combines the exit status with a small report file into a RunResult. generate, replay
 * and shrink all go through it and differ in the body they hand over. On a failure runSeed
 * confirms the recorded lines by replay, shrinks them if they fail alike, then replays once more
 * for the printed script.
 */
#include "tests/stress/StressRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "Classes/MainScreen.h"
#include "app/runner/GameRunner.h"
#include "app/runner/Script.h"
#include "engine/runtime/Runtime.h"

namespace stress {

namespace {

// Adding 0.5 before the cast rounds to the nearest whole rate; a quotient of 59.9999 would
// otherwise be cut to 59.
constexpr int kFps = static_cast<int>(1 / engine::kFrameSeconds + 0.5);
constexpr double kBackEvery = 1.5;
constexpr double kWayBackLimit = 20;
const char* const kRecoverMark = "# recover";
const char* const kFrameMark = "#f";  // one frame of a wait still being counted

// "wait S" that runs exactly `frames` frames (the runner rounds S up to whole frames).
std::string waitLine(int frames) {
    char text[48];
    // Aiming half a frame low leaves room for the rounding to four decimals. At 60 frames a
    // second, one frame written as 1 / 60 would print as 0.0167, which is 1.002 frames and rounds
    // up to 2; 0.5 / 60 prints as 0.0083 and rounds up to 1.
    std::snprintf(text, sizeof text, "%.4f", (frames - 0.5) / kFps);
    return std::string("wait ") + text;
}

std::string secondsText(int frames) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", frames > 0 ? (frames - 0.5) / kFps : 0.0);
    return text;
}

// The child's side: one game, every step a script line, written to `fd`
// before it runs so a crash leaves the line that caused it on record.
class Session {
public:
    // A negative fd turns recording off in emit(). The descriptor stays the caller's to close.
    Session(uint32_t seed, int fd) : fd_(fd) {
        harrowmere::RunnerOptions options;
        options.seed = seed;
        game_ = std::make_unique<harrowmere::GameRunner>(options);
    }

    harrowmere::GameRunner& game() { return *game_; }
    RunStats stats;

    // Random runs and replays both send their script lines through here, so the pause and share
    // state is tracked alike in both. Empty and '#' lines are recorded and counted but go no
    // further.
    void line(const std::string& text) {
        emit(text);
        ++stats.lines;
        if (text.empty() || text[0] == '#') return;
        std::vector<harrowmere::ScriptStep> steps;
        harrowmere::ScriptError error;
        if (!harrowmere::parseScript(text, steps, error)) {
            std::fprintf(stderr, "stress: a line of its own does not parse: %s\n",
                         harrowmere::describeScriptError(error).c_str());
            // abort() kills the child with a signal, so the parent reports the run as Crashed.
            std::abort();
        }
        for (const auto& step : steps) game_->runStep(step);
        // The pause state is followed from the exact script text, not asked of the game; live()
        // and wayBack() depend on it.
        if (text == "pause") paused_ = true;
        if (text == "resume") paused_ = false;
        // The scan comes before the flag is cleared; the other way round, a save call made during
        // the callback line itself would leave sharePending_ set.
        watchShare();
        if (text == "native saveShareCallback") sharePending_ = false;
    }

    // One frame of a wait whose length depends on what the game does.
    void frame() {
        // The length of the wait is not known yet, so a mark is written for each frame and
        // inChild() later folds them into one wait line. Frames do not add to stats.lines.
        emit(kFrameMark);
        game_->frames(1);
        watchShare();
    }
    // Waits frame by frame until `done` or `limit` frames.
    bool waitUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame, so one that already holds costs nothing, and
        // once more after the last. A condition that stays false makes this an exact wait of
        // `limit` frames.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    std::string screen() const { return game_->screenName(); }
    bool inputOn() const { return game_->runtime().dispatcher.isEnabled(); }
    bool paused() const { return paused_; }
    // A screen that takes what the child does: input on, no transition running, not in the background.
    bool live() const { return !paused_ && inputOn() && !game_->runtime().director.isInTransition(); }
    bool sharePending() const { return sharePending_; }

    // The map or the title runs and takes input; the title may still wait
    // for the host shell to finish a share.
    bool home() const {
        const std::string name = screen();
        if (name != "LevelScreen" && name != "MainScreen") return false;
        if (!inputOn()) return false;
        // With isShare set, only the title counts as home, and only while a save call has had no
        // saveShareCallback since. isShare left on with nothing pending is therefore reported as
        // stuck.
        if (isShare) return name == "MainScreen" && sharePending_;
        return true;
    }

    // Back every 1.5 s and waiting: home within 20 s of game time, or `why` says where it stuck.
    bool wayBack(std::string& why) {
        // leadIn() cuts a stuck run at this mark: a replay adds its own way back, and the recorded
        // one would otherwise run as well.
        line(kRecoverMark);
        if (paused_) line("resume");
        const double start = game_->clock();
        const int perBack = static_cast<int>(std::lround(kBackEvery * kFps));
        while (!home()) {
            // The 1e-9 absorbs rounding in the clock, so a reading of 19.9999999999 s already
            // counts as 20 s.
            if (game_->clock() - start >= kWayBackLimit - 1e-9) {
                why = "stuck on " + screen() + " (input " + (inputOn() ? "on" : "off") + ", isShare " +
                      (isShare ? "true" : "false") + "): neither the level map nor the title " +
                      "screen 20 s after Back every 1.5 s";
                return false;
            }
            line("back");
            for (int i = 0; i < perBack && !home() && game_->clock() - start < kWayBackLimit - 1e-9; ++i) frame();
        }
        return true;
    }

    void tapAt(const engine::Vec2& p) {
        line("tap " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
    }

private:
    void emit(const std::string& text) {
        if (fd_ < 0) return;
        std::string out = text + "\n";
        // write() may take only part of the text, so the loop goes on from where it stopped. The
        // bytes bypass stdio's buffer, whose contents would be lost in a crash.
        for (size_t done = 0; done < out.size();) {
            ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // seenCalls_ remembers how far the list has been read, so a save call already answered does
    // not set the flag again. This relies on hostCalls() growing only at its end.
    void watchShare() {
        const auto& calls = game_->hostCalls();
        for (; seenCalls_ < calls.size(); ++seenCalls_)
            if (calls[seenCalls_].method == "SaveImageAndroidJNI") sharePending_ = true;
    }

    std::unique_ptr<harrowmere::GameRunner> game_;
    int fd_;
    bool paused_ = false;
    bool sharePending_ = false;
    size_t seenCalls_ = 0;
};

// The box is taken in the parent's coordinates, hence the parent does the conversion; without a
// parent it is used as it stands.
engine::Vec2 centreOnWindow(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    engine::Vec2 mid(box.getMidX(), box.getMidY());
    return parent ? parent->convertToWorldSpace(mid) : mid;
}

// The random stream.
class Stream {
public:
    // The unsigned product wraps around, which is well defined. Seed 1 becomes 4194919238, so the
    // stream's generator does not start from the raw number the game got.
    Stream(Session& session, uint32_t seed) : s_(session), rng_(seed * 2654435761u + 0x5bd1e995u) {}

    // n must be above 0, or the modulo divides by zero. The raw modulo does not depend on the
    // library, unlike std::uniform_int_distribution, whose exact results the standard leaves open.
    int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }

    void event() {
        // The extra draw is made only when the screen is not live, so the numbers that follow
        // depend on the game's behaviour as well as on the seed.
        if (!s_.live() && below(10) != 0) steerToLive();
        // Counted before the step runs, so an event is booked to the screen it was sent to, not
        // the one it leads to.
        ++s_.stats.eventsOnScreen[s_.screen()];
        ++s_.stats.events;
        if (s_.live()) ++s_.stats.liveEvents;
        // The bounds are cumulative: of 100 events about 55 are taps, 20 drags, 5 Back, 2 other
        // keys, 5 pause or resume, 8 native calls and 5 waits. A roll of 83 passes 82 and lands on
        // pause or resume.
        const int roll = below(100);
        if (roll < 55) return s_.line("tap " + xy());
        if (roll < 75) return drag();
        if (roll < 80) return s_.line("back");
        if (roll < 82) return s_.line("key " + std::to_string(otherKey()));
        if (roll < 87) return s_.line(below(2) ? "pause" : "resume");
        if (roll < 95) return native();
        s_.line(waitLine(between(1, 4 * kFps)));
    }

    // Through the map to a random lesson; false when the way back failed.
    bool steer(std::string& why) {
        // Only a failed way back gives false. A missing button, map or badge just ends this
        // attempt with true, and the stream goes on.
        ++s_.stats.steers;
        if (!s_.wayBack(why)) return false;
        if (s_.screen() == "MainScreen") {
            // home() accepts a title that still waits for a share, so the callback is sent here in
            // the host shell's place before Play is tapped.
            if (s_.sharePending()) s_.line("native saveShareCallback");
            s_.waitUntil([this] { return s_.inputOn() && !isShare; }, 6 * kFps);
            auto* title = s_.game().screenAs<MainScreen>();
            if (!title || !title->PlayButton) return true;
            s_.tapAt(centreOnWindow(title->PlayButton));
            s_.waitUntil([this] { return s_.screen() == "LevelScreen" && s_.inputOn(); }, 3 * kFps);
            s_.waitUntil([] { return false; }, 66);  // the map's first second ignores touches
        }
        auto* map = s_.game().screenAs<LevelScreen>();
        if (!map || s_.screen() != "LevelScreen") return true;
        const int k = below(10);
        engine::Sprite* badge = map->Badges[k];
        if (!badge) return true;
        // Drags the map sideways until the badge lies between x 100 and 924, reading its position
        // afresh each round. The limit of 8 ends the loop when the map cannot bring it there.
        for (int i = 0; i < 8; ++i) {
            const float x = centreOnWindow(badge).x;
            if (x > 100 && x < 924) break;
            // A badge at x 1500 gives 512 - 1500 = -988, clamped to -450, so the finger goes from
            // 512 to 62. The clamp keeps the end of the drag between 62 and 962.
            const int dx = std::clamp(static_cast<int>(512 - x), -450, 450);
            s_.line("drag 512 300 " + std::to_string(512 + dx) + " 300 " + secondsText(30));
            s_.waitUntil([] { return false; }, 6);
        }
        // The place's picture first; where a tree stands over it, its badge.
        for (engine::Sprite* target : {map->Spots[k][0], badge}) {
            // The screen is checked before the target is used: once the first tap has left the
            // map, its sprites may no longer exist.
            if (!target || s_.screen() != "LevelScreen") break;
            s_.tapAt(centreOnWindow(target));
            s_.waitUntil([this] { return s_.screen() != "LevelScreen"; }, kFps + kFps / 2);
        }
        if (s_.screen().compare(0, 5, "Phase") == 0 || s_.screen() == "TransitionRoundFade")
            ++s_.stats.steeredIntoLesson;
        return true;
    }

private:
    // Back from the background, then frames until input returns (2 s at most).
    void steerToLive() {
        // Resume comes first, because live() stays false while paused_ is set and the wait would
        // use up its full 2 s.
        if (s_.paused()) s_.line("resume");
        s_.waitUntil([this] { return s_.live(); }, 2 * kFps);
    }

    std::string xy() {
        return std::to_string(below(static_cast<int>(engine::kDesignWidth))) + " " +
               std::to_string(below(static_cast<int>(engine::kDesignHeight)));
    }

    void drag() {
        // From a flick of a frame or two to a slow two-second pull.
        const int frames = below(4) == 0 ? between(0, 3) : between(4, 2 * kFps);
        s_.line("drag " + xy() + " " + xy() + " " + secondsText(frames));
    }

    int otherKey() {
        static const int kCommon[] = {15, 0, 1, 4, 19, 20, 21, 22, 23, 66, 67, 82, 111, 7, 5};
        // A quarter of the keys come from 0 to 400, a quarter are the extremes -1 and 2147483647,
        // and the other half come from the list.
        switch (below(4)) {
            case 0:
                return between(0, 400);
            case 1:
                return below(2) ? -1 : 2147483647;
            default:
                return kCommon[below(static_cast<int>(sizeof kCommon / sizeof kCommon[0]))];
        }
    }

    void native() {
        // 40 in 100 calls are saveShareCallback, sent whether or not a share is pending; 30 are
        // left for ScaleMyView.
        const int roll = below(100);
        if (roll < 40) return s_.line("native saveShareCallback");
        if (roll < 55) return s_.line("native isAdColonyAdAvailable");
        if (roll < 70) return s_.line("native AdColonyVideoShown");
        // The shell's text for the banner's height: anything at all. (A script
        // cannot hold an empty text; no argument at all is the null text.)
        static const char* const kTexts[] = {
            "",
            "0",
            "-1",
            "-250",
            "100",
            "12",
            "9999999999999999999999",
            "-9999999999999999999999",
            "2147483648",
            "abc",
            "12abc",
            " 7",
            "1e9",
            "0x10",
            "NaN",
            "+5",
            "--3",
            "\xc3\xa9",
            "3.7",
            "-0",
        };
        std::string text;
        // Picks 0 to 19 index the 20 texts; the other 4, one in six, give a number from -300 to
        // 300. A text added to the list is reached only if the 20 here and below is raised too.
        const int pick = below(24);
        if (pick < 20)
            text = kTexts[pick];
        else
            text = std::to_string(between(-300, 300));
        while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
        s_.line(text.empty() ? "native ScaleMyView" : "native ScaleMyView " + text);
    }

    Session& s_;
    std::mt19937 rng_;
};

// inChild() reads this back row by row, so the detail must stay on one row and a screen name must
// hold no blanks. A child that dies inside its body never gets here, and its statistics stay at
// zero in the parent.
void writeReport(int fd, Outcome outcome, const std::string& detail, const RunStats& st) {
    std::ostringstream out;
    out << "outcome " << static_cast<int>(outcome) << "\n";
    out << "detail " << detail << "\n";
    out << "events " << st.events << "\nlive " << st.liveEvents << "\nlines " << st.lines << "\nclock "
        << st.gameSeconds << "\n";
    out << "steers " << st.steers << "\nintoLesson " << st.steeredIntoLesson << "\n";
    for (const auto& [name, count] : st.eventsOnScreen) out << "screen " << name << " " << count << "\n";
    const std::string text = out.str();
    if (::write(fd, text.data(), text.size()) < 0) std::perror("stress: report");
}

// Runs `body` in a child process with its lines going to a file; reads back what happened.
RunResult inChild(const std::function<Outcome(Session&, std::string&)>& body, uint32_t seed, int hangSeconds,
                  bool quietChild) {
    // mkstemp() writes the real name over the XXXXXX, so the paths must be writable arrays.
    char linesPath[] = "/tmp/harrowmere-stress-lines-XXXXXX";
    char reportPath[] = "/tmp/harrowmere-stress-report-XXXXXX";
    int linesFd = ::mkstemp(linesPath);
    int reportFd = ::mkstemp(reportPath);
    RunResult result;
    if (linesFd < 0 || reportFd < 0) {
        result.outcome = Outcome::Crashed;
        result.detail = "cannot make temporary files";
        return result;
    }
    // Text still in the stdio buffers would be copied by fork() and could be printed by both
    // processes.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (quietChild) {
            int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
        }
        ::alarm(static_cast<unsigned>(hangSeconds));
        // By default the alarm just set kills the process with SIGALRM, which the parent reads as
        // a hang. hangSeconds of 0 would set no alarm.
        Outcome outcome;
        std::string detail;
        RunStats stats;
        {
            // The inner block destroys the game before the report is written, so a crash during
            // teardown leaves no report and shows in the exit status. The statistics are copied
            // out first.
            Session session(seed, linesFd);
            outcome = body(session, detail);
            session.stats.gameSeconds = session.game().clock();
            stats = session.stats;
        }
        writeReport(reportFd, outcome, detail, stats);
        ::close(linesFd);
        ::close(reportFd);
        std::fflush(nullptr);
        std::exit(outcome == Outcome::Passed ? 0 : 3);  // exit, not _exit: the leak check runs at exit
    }
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    ::close(linesFd);
    ::close(reportFd);

    std::ifstream report(reportPath);
    for (std::string row; std::getline(report, row);) {
        std::istringstream in(row);
        std::string key;
        in >> key;
        if (key == "outcome") {
            int v;
            in >> v;
            result.outcome = static_cast<Outcome>(v);
        } else if (key == "detail") {
            // getline keeps the space after the key, and erase removes it; >> would stop at the
            // first blank in the message.
            std::getline(in, result.detail);
            if (!result.detail.empty()) result.detail.erase(0, 1);
        } else if (key == "events")
            in >> result.stats.events;
        else if (key == "lines")
            in >> result.stats.lines;
        else if (key == "live")
            in >> result.stats.liveEvents;
        else if (key == "clock")
            in >> result.stats.gameSeconds;
        else if (key == "steers")
            in >> result.stats.steers;
        else if (key == "intoLesson")
            in >> result.stats.steeredIntoLesson;
        else if (key == "screen") {
            std::string name;
            long n;
            in >> name >> n;
            result.stats.eventsOnScreen[name] = n;
        }
    }
    // Status 3 is a child that ended normally and reported a failure itself. The exit status
    // overrules the report: a child that wrote Passed but then exited with 1 becomes Crashed.
    const bool exitedCleanly = pid > 0 && WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
    // The order matters. Without a child, status is still 0 and would read as an exit status; and
    // a SIGALRM death would also match the general crash case below.
    if (pid <= 0) {
        result.outcome = Outcome::Crashed;
        result.detail = "cannot fork";
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        result.outcome = Outcome::Hung;
        result.detail = "still running after " + std::to_string(hangSeconds) + " s of wall time";
    } else if (!exitedCleanly || (WEXITSTATUS(status) == 0 && result.outcome != Outcome::Passed)) {
        result.outcome = Outcome::Crashed;
        result.detail =
            WIFSIGNALED(status)
                ? "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")"
                : "exit status " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report or a leak; see above)";
    } else if (WEXITSTATUS(status) == 0 && result.outcome == Outcome::Passed && !result.detail.empty()) {
        result.detail.clear();
    }

    // Runs of one-frame marks become one wait line.
    std::ifstream lines(linesPath);
    // At 60 frames a second, three marks followed by "tap 5 5" become "wait 0.0417" and "tap 5 5".
    // A mark is written before its frame runs, so the count includes a frame that crashed.
    int frames = 0;
    for (std::string row; std::getline(lines, row);) {
        if (row == kFrameMark) {
            ++frames;
            continue;
        }
        if (frames) result.lines.push_back(waitLine(frames));
        frames = 0;
        result.lines.push_back(row);
    }
    // The recording can end inside a wait, as when the game dies in it; these last frames belong
    // to the replay too.
    if (frames) result.lines.push_back(waitLine(frames));
    ::unlink(linesPath);
    ::unlink(reportPath);
    return result;
}

std::vector<std::string> withoutComments(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

// The lines that lead into the failure: for a stuck run, those before its last way back.
std::vector<std::string> leadIn(const RunResult& run) {
    std::vector<std::string> lines = run.lines;
    if (run.outcome == Outcome::Stuck) {
        // Searches from the end, because each steer() leaves a mark of its own and only the last
        // way back got stuck.
        auto mark = std::find(lines.rbegin(), lines.rend(), std::string(kRecoverMark));
        // base() points one past the element of a reverse iterator, so next(mark).base() is the
        // mark itself. From "tap 5 5", "# recover", "back", only the tap remains.
        if (mark != lines.rend()) lines.erase(std::next(mark).base(), lines.end());
    }
    return withoutComments(lines);
}

// Only the kind is compared, not the detail, so shrinking may turn a run stuck on one screen into
// one stuck on another.
bool sameFailure(Outcome a, Outcome b) { return a == b; }

}  // namespace

std::string outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Passed:
            return "passed";
        case Outcome::Stuck:
            return "stuck";
        case Outcome::Crashed:
            return "crashed";
        case Outcome::Hung:
            return "hung";
    }
    return "?";
}

RunResult generate(const Options& options) {
    // The body runs in the child on its own copy of memory, so the parent sees its results only
    // through the temporary files. The one seed starts both the game and the stream.
    return inChild(
        [&options](Session& session, std::string& why) {
            Stream stream(session, options.seed);
            // Now and then, and whenever the stream has long stayed off the
            // lessons (Back and the map's home button lead there quickly).
            long nextSteer = stream.between(30, 250);
            int offLessons = 0;
            for (long e = 0; e < options.events; ++e) {
                // Steering uses up no event; event e is still sent afterwards. If the stream then
                // stays off the lessons, a steer at event 100 is followed by another at event 140
                // at the latest.
                if (e >= nextSteer || offLessons >= 40) {
                    if (!stream.steer(why)) return Outcome::Stuck;
                    nextSteer = e + stream.between(60, 240);
                    offLessons = 0;
                }
                const std::string screen = session.screen();
                offLessons = screen.compare(0, 5, "Phase") == 0 ? 0 : offLessons + 1;
                stream.event();
            }
            return session.wayBack(why) ? Outcome::Passed : Outcome::Stuck;
        },
        options.seed, options.hangSeconds, false);
}

namespace {
RunResult replayQuietly(uint32_t seed, const std::vector<std::string>& lines, int hangSeconds, bool quiet) {
    return inChild(
        [&lines](Session& session, std::string& why) {
            for (const auto& l : lines) session.line(l);
            return session.wayBack(why) ? Outcome::Passed : Outcome::Stuck;
        },
        seed, hangSeconds, quiet);
}
}  // namespace

RunResult replay(uint32_t seed, const std::vector<std::string>& lines, int hangSeconds) {
    return replayQuietly(seed, lines, hangSeconds, false);
}

// `start` must already fail with `kind`; that is not checked here, and runSeed() replays it first.
// `best` is replaced only by a candidate that failed the same way.
std::vector<std::string> shrink(uint32_t seed, const std::vector<std::string>& start, Outcome kind,
                                double budgetSeconds, int hangSeconds) {
    using Clock = std::chrono::steady_clock;
    // The deadline is looked at between replays, not during one, so the last replay can run past
    // it by up to hangSeconds.
    const auto deadline = Clock::now() + std::chrono::duration<double>(budgetSeconds);
    std::vector<std::string> best = start;
    size_t chunk = std::max<size_t>(1, best.size() / 2);
    while (Clock::now() < deadline) {
        bool dropped = false;
        for (size_t at = 0; at < best.size() && Clock::now() < deadline;) {
            std::vector<std::string> candidate(best.begin(), best.begin() + static_cast<long>(at));
            candidate.insert(candidate.end(), best.begin() + static_cast<long>(std::min(best.size(), at + chunk)),
                             best.end());
            if (sameFailure(replayQuietly(seed, candidate, hangSeconds, true).outcome, kind)) {
                best = std::move(candidate);
                dropped = true;
            } else {
                at += chunk;
            }
        }
        // While single lines still go, another pass follows, since a later drop can make an
        // earlier line removable.
        if (chunk == 1 && !dropped) break;
        // The size follows the shorter list too: from chunk 8 with 6 lines left, the next is
        // min(4, 3) = 3. The floor of 1 keeps the inner loop moving.
        chunk = std::max<size_t>(1, std::min(chunk / 2, best.size() / 2));
    }
    return best;
}

bool runSeed(const Options& options, RunStats& stats) {
    RunResult run = generate(options);
    stats = run.stats;
    if (!options.scriptOut.empty()) {
        std::ofstream out(options.scriptOut);
        for (const auto& l : run.lines) out << l << "\n";
    }
    if (run.outcome == Outcome::Passed) return true;

    std::printf("stress: FAILED seed %u: %s after %zu script lines (%s)\n", options.seed,
                outcomeName(run.outcome).c_str(), withoutComments(run.lines).size(), run.detail.c_str());
    std::vector<std::string> lines = leadIn(run);
    std::printf("stress: shrinking %zu lines (for up to %.0f s)...\n", lines.size(), options.shrinkSeconds);
    std::fflush(stdout);
    // The recorded lines must fail on their own before they are worth shrinking.
    RunResult again = replayQuietly(options.seed, lines, options.hangSeconds, true);
    if (again.outcome == run.outcome)
        lines = shrink(options.seed, lines, run.outcome, options.shrinkSeconds, options.hangSeconds);
    else
        std::printf("stress: the recorded lines alone end %s; printing them unshrunk\n",
                    outcomeName(again.outcome).c_str());

    // Once more, loudly, to show the sanitizer's report and record the way back.
    RunResult last = replay(options.seed, lines, options.hangSeconds);
    // last.lines also holds the mark and the Back presses that replay() added. If nothing was
    // recorded, the input lines are printed instead.
    std::vector<std::string> script = last.lines.empty() ? lines : last.lines;
    std::ostringstream text;
    text << "# stress seed " << options.seed << ": " << outcomeName(last.outcome) << " (" << last.detail << ")\n";
    text << "# replay: harrowmere --headless --seed " << options.seed << " --script THIS_FILE\n";
    for (const auto& l : script)
        if (l != kRecoverMark)
            text << l << "\n";
        else
            text << "# from here, Back every 1.5 s and waiting\n";
    const std::string path = options.failureFolder + "/stress-failure-" + std::to_string(options.seed) + ".hms";
    std::ofstream(path) << text.str();
    std::printf("stress: seed %u, the shortest script found (%zu lines; also in %s):\n%s", options.seed,
                withoutComments(script).size(), path.c_str(), text.str().c_str());
    std::fflush(stdout);
    return false;
}

}  // namespace stress
