// The stored settings survive the app dying at any point of a flush: a
// thousand flushes of random changes, each cut off at a random point (a byte
// of the new file, halfway, before the sync, before and after the rename) or
// not at all, and each followed by a fresh launch on the same folder. The
// file found is always exactly the old one or the new one, it always reads,
// and nothing is ever set aside as broken.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/storage/Settings.h"
#include "services_support.h"

using engine::Settings;
using engine_test::TempFolder;
using services_test::Launch;
using services_test::readFile;
using services_test::RecordedTrace;

namespace {

struct Crash : std::runtime_error {
    Crash() : std::runtime_error("the app died") {}
};

// Where the flush dies: a byte of the new file, a named step, or nowhere.
struct CrashPoint {
    enum Kind { None, Byte, Step } kind = None;
    size_t byte = 0;
    std::string step;
    bool afterRename() const { return kind == None || (kind == Step && step == "renamed"); }
    std::string describe() const {
        if (kind == None) return "no crash";
        if (kind == Byte) return "before byte " + std::to_string(byte);
        return "at step " + step;
    }
};

CrashPoint gPoint;

void crashAtByte(size_t done, size_t) {
    if (gPoint.kind == CrashPoint::Byte && done == gPoint.byte) throw Crash();
}
void crashAtStep(const char* step) {
    if (gPoint.kind == CrashPoint::Step && gPoint.step == step) throw Crash();
}

const std::vector<std::string> kKeys = {
    "SpineIndex", "music", "effects", "isAdColonyAdAvailable",         "Ad_Gravity_Bottom", "volume",
    "name",       "k1",    "k2",      "a key with \"quotes\" & <tags>"};
const std::vector<std::string> kTexts = {
    "", "plain", "  spaced  ", "\"quoted\" <b>&amp;", "line\nbreak\ttab", "caf\xc3\xa9", "]]>", std::string(300, 'x')};

// A few random writes (and now and then a removal), the same on both stores.
void change(std::mt19937& rng, std::vector<Settings*> stores) {
    const int count = 1 + static_cast<int>(rng() % 5);
    for (int i = 0; i < count; ++i) {
        const std::string& key = kKeys[rng() % kKeys.size()];
        const uint32_t kind = i == 0 ? rng() % 5 : rng() % 6;  // a write first, so there is a flush to cut
        const int32_t n = static_cast<int32_t>(rng());
        const float f = static_cast<float>(static_cast<int32_t>(rng())) / 1000.0f;
        const std::string& text = kTexts[rng() % kTexts.size()];
        for (Settings* s : stores) {
            switch (kind) {
                case 0:
                    s->setBoolForKey(key, n & 1);
                    break;
                case 1:
                    s->setIntegerForKey(key, n);
                    break;
                case 2:
                    s->setFloatForKey(key, f);
                    break;
                case 3:
                    s->setDoubleForKey(key, f * 1e10);
                    break;
                case 4:
                    s->setStringForKey(key, text);
                    break;
                default:
                    s->deleteValueForKey(key);
                    break;
            }
        }
    }
}

}  // namespace

TEST(ServicesSettingsCrashSafety, AThousandInterruptedFlushesLeaveTheOldOrTheNewSettings) {
    std::mt19937 rng(20240613);
    TempFolder dir, mirror;
    const std::string file = dir / Settings::kFileName;
    const std::string mirrorFile = mirror / Settings::kFileName;
    const char* const kSteps[] = {"write", "sync", "rename", "renamed"};
    int olds = 0, news = 0;

    for (int round = 0; round < 1000; ++round) {
        const bool hadFile = std::filesystem::exists(file);
        const std::string before = hadFile ? readFile(file) : "";
        // The mirror flushes the same changes without a crash: the new file as it must be.
        std::filesystem::remove(mirrorFile);
        if (hadFile) std::filesystem::copy_file(file, mirrorFile);

        CrashPoint point;
        std::string after;
        {
            Launch app(dir.path());
            Launch clean(mirror.path());
            change(rng, {&app.settings, &clean.settings});
            clean.settings.flush();
            after = readFile(mirrorFile);

            const uint32_t roll = rng() % 10;
            if (roll < 6 && !after.empty()) {
                point.kind = CrashPoint::Byte;
                point.byte = rng() % after.size();
            } else if (roll < 9) {
                point.kind = CrashPoint::Step;
                point.step = kSteps[rng() % 4];
            }
            gPoint = point;
            app.settings.flushWriteHook = crashAtByte;
            app.settings.flushStepHook = crashAtStep;
            bool died = false;
            try {
                app.settings.flush();
            } catch (const Crash&) {
                died = true;
            }
            gPoint = CrashPoint();
            ASSERT_EQ(died, point.kind != CrashPoint::None) << "round " << round << ", " << point.describe();
        }

        // The next launch.
        Launch next(dir.path());
        SCOPED_TRACE("round " + std::to_string(round) + ", " + point.describe());
        const bool exists = std::filesystem::exists(file);
        const std::string found = exists ? readFile(file) : "";
        if (point.afterRename()) {
            ASSERT_TRUE(exists);
            ASSERT_EQ(found, after) << "the new settings were lost";
            ++news;
        } else {
            ASSERT_EQ(exists, hadFile);
            ASSERT_EQ(found, before) << "a crash before the rename changed the old settings";
            ++olds;
        }
        EXPECT_TRUE(next.rec.startingWith("log ").empty()) << next.rec.startingWith("log ").front();
        EXPECT_FALSE(std::filesystem::exists(file + ".broken-1"));
        EXPECT_FALSE(std::filesystem::exists(file + ".new")) << "the torn new file is cleared at launch";
        if (exists) {
            std::map<std::string, Settings::Entry> entries;
            std::string error;
            ASSERT_TRUE(Settings::parseFile(found, entries, error)) << error;
            for (const auto& [key, entry] : entries)
                EXPECT_EQ(next.settings.getStringForKey(key, "?missing"), entry.text);
        }
    }
    // Both outcomes came up often enough to mean something.
    EXPECT_GT(olds, 300);
    EXPECT_GT(news, 100);
}
