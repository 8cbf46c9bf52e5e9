/*
 * Checks that settings survive restarts, crashes and damaged files. A Launch stands for one run of
 * the game over a data folder, with its own settings, trace and log, so opening another one on the
 * same folder acts as a restart. Setters change the values in memory at once; flush writes them to
 * the file and then traces the writes. Flush puts the new content in place by renaming, which the
 * crash tests rely on. A file that cannot be read is moved aside with a log line and the run
 * starts empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/runtime/Log.h"
#include "engine/storage/Settings.h"
#include "services_support.h"

using engine::Settings;
using engine_test::TempFolder;
using services_test::Launch;
using services_test::readFile;
using services_test::RecordedTrace;
using services_test::writeFile;

namespace {

// Each part can be lost in XML: the outer spaces, the quotes and tags, the line characters and the
// control byte \x01. The text "&amp;" must come back as these five characters and not as a single
// "&".
const std::string kAwkwardText = "  a \"quoted\" <b>&amp; line\nbreak\ttab\rcr \x01 caf\xc3\xa9 ";

}  // namespace

TEST(ServicesSettings, EveryTypeSurvivesARestart) {
    TempFolder dir;
    {
        // The inner block ends this run before the next one opens the same folder.
        Launch first(dir.path());
        Settings& s = first.settings;
        s.setBoolForKey("Ad_Gravity_Bottom", true);
        s.setBoolForKey("SpineDataFlag_", false);
        s.setIntegerForKey("SpineResetData", 1000);
        s.setIntegerForKey("most negative", INT32_MIN);
        s.setFloatForKey("Scale_Ratio", 0.9f);
        // This is below the smallest normal float, about 1.18e-38, so writing and reading must
        // cope with subnormal numbers.
        s.setFloatForKey("tiny", 1e-38f);
        // The sum is not exactly 0.3. It takes 17 digits, 0.30000000000000004, to read back as the
        // same double.
        s.setDoubleForKey("double", 0.1 + 0.2);
        s.setStringForKey("1000", "Harrowmere");
        s.setStringForKey("awkward", kAwkwardText);
        s.setStringForKey("blank", "   ");
        // An empty key is an ordinary key and must be stored like the rest.
        s.setStringForKey("", "empty key");
        s.setStringForKey("key \"with\" <odd>\nchars", "x");
        s.flush();
        EXPECT_TRUE(first.logLines().empty());
    }
    Launch second(dir.path());
    Settings& s = second.settings;
    EXPECT_TRUE(s.getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_TRUE(s.hasKey("SpineDataFlag_"));
    // The default is true, so false can come from the file alone.
    EXPECT_FALSE(s.getBoolForKey("SpineDataFlag_", true));
    EXPECT_EQ(s.getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(s.getIntegerForKey("most negative"), INT32_MIN);
    // The comparison is exact on purpose: a stored float must come back bit for bit and not just
    // nearly equal.
    EXPECT_EQ(s.getFloatForKey("Scale_Ratio"), 0.9f);
    EXPECT_EQ(s.getFloatForKey("tiny"), 1e-38f);
    EXPECT_EQ(s.getDoubleForKey("double"), 0.1 + 0.2);
    EXPECT_EQ(s.getStringForKey("1000"), "Harrowmere");
    EXPECT_EQ(s.getStringForKey("awkward"), kAwkwardText);
    EXPECT_EQ(s.getStringForKey("blank"), "   ");
    EXPECT_EQ(s.getStringForKey(""), "empty key");
    EXPECT_EQ(s.getStringForKey("key \"with\" <odd>\nchars"), "x");
    EXPECT_TRUE(second.logLines().empty());
}

TEST(ServicesSettings, MissingKeysGiveDefaultsAndOtherTypesConvert) {
    TempFolder dir;
    Launch launch(dir.path());
    Settings& s = launch.settings;
    // Without a default from the caller, a missing key gives false, 0 or an empty string.
    EXPECT_FALSE(s.getBoolForKey("IsLocalAppLanguage"));
    EXPECT_TRUE(s.getBoolForKey("IsLocalAppLanguage", true));
    EXPECT_EQ(s.getIntegerForKey("SpineResetData"), 0);
    EXPECT_EQ(s.getIntegerForKey("MyMultiLanguageID", 13), 13);
    EXPECT_EQ(s.getStringForKey("1000"), "");
    EXPECT_EQ(s.getFloatForKey("AdScaleRatio", 1.5f), 1.5f);

    s.setIntegerForKey("int", 7);
    s.setFloatForKey("float", 2.75f);
    s.setBoolForKey("bool", true);
    s.setStringForKey("word", "hello");
    s.setStringForKey("number text", "42");
    EXPECT_EQ(s.getFloatForKey("int"), 7.0f);
    // The stored 2.75 loses its fraction and becomes 2, with no rounding up to 3.
    EXPECT_EQ(s.getIntegerForKey("float"), 2);
    EXPECT_EQ(s.getIntegerForKey("bool"), 1);
    EXPECT_EQ(s.getStringForKey("bool"), "true");
    EXPECT_EQ(s.getStringForKey("int"), "7");
    EXPECT_EQ(s.getIntegerForKey("number text"), 42);
    // Text that is no number gives the caller's default, unlike Value, where such text becomes 0.
    // The bool getter does the same with "hello".
    EXPECT_EQ(s.getIntegerForKey("word", -1), -1);
    EXPECT_TRUE(s.getBoolForKey("word", true));
    s.deleteValueForKey("int");
    // A deleted key acts as if it had not been set, so the default applies again.
    EXPECT_EQ(s.getIntegerForKey("int", -5), -5);
}

TEST(ServicesSettings, FlushTracesEveryWriteSinceTheLastFlush) {
    TempFolder dir;
    Launch launch(dir.path());
    Settings& s = launch.settings;
    s.setBoolForKey("isResumeOnLangChange", false);
    s.setIntegerForKey("SpineIndex", 1);
    s.setFloatForKey("Scale_Ratio", 0.9f);
    s.setFloatForKey("AdScaleRatio", 1.0f);
    s.setDoubleForKey("double", 0.25);
    s.setStringForKey("name", "say \"hi\" \\ bye");
    // The key is written a second time to show that both writes are traced, in call order. The
    // trace is a record of writes and not of the final values.
    s.setIntegerForKey("SpineIndex", 2);
    EXPECT_TRUE(launch.rec.lines.empty()) << "nothing is traced before the flush";
    s.flush();
    EXPECT_EQ(launch.rec.take(), (std::vector<std::string>{
                                     "store isResumeOnLangChange false",
                                     "store SpineIndex 1",
                                     "store Scale_Ratio 0.9",
                                     "store AdScaleRatio 1",
                                     "store double 0.25",
                                     "store name \"say \\\"hi\\\" \\\\ bye\"",
                                     "store SpineIndex 2",
                                 }));
    // The first flush used up the pending writes, so a second one without changes traces nothing.
    s.flush();
    EXPECT_TRUE(launch.rec.lines.empty());
    s.setBoolForKey("isAdColonyAdAvailable", true);
    s.flush();
    EXPECT_EQ(launch.rec.take(), std::vector<std::string>{"store isAdColonyAdAvailable true"});
}

// The parameter is the name of the flush step at which the run is made to fail.
class ServicesSettingsCrash : public ::testing::TestWithParam<const char*> {};

namespace {
// The hook receives just the current step, so the step to fail at is handed over through this
// global. While it is null, crashAt does nothing.
const char* gCrashStep = nullptr;
void crashAt(const char* step) {
    if (gCrashStep && std::string(step) == gCrashStep) throw std::runtime_error(step);
}
}  // namespace

TEST_P(ServicesSettingsCrash, ACrashMidFlushLeavesTheOldSettings) {
    TempFolder dir;
    {
        // A complete first run gives the crash something to damage.
        Launch before(dir.path());
        before.settings.setIntegerForKey("SpineIndex", 1);
        before.settings.setStringForKey("kept", "old");
        before.settings.flush();
    }
    {
        Launch crashing(dir.path());
        crashing.settings.setIntegerForKey("SpineIndex", 2);
        crashing.settings.setStringForKey("added", "new");
        crashing.settings.flushStepHook = crashAt;
        gCrashStep = GetParam();
        // The exception has to come out of flush, which ends the write at that step as a crash
        // would.
        EXPECT_THROW(crashing.settings.flush(), std::runtime_error);
        // Cleared at once so that later calls of the hook do not throw.
        gCrashStep = nullptr;
        EXPECT_TRUE(crashing.rec.startingWith("store ").empty()) << "a flush that did not finish stored nothing";
    }
    Launch after(dir.path());
    // The old value, the untouched key and the absence of the new key together show that the file
    // is the earlier one as a whole, not a mix of both runs.
    EXPECT_EQ(after.settings.getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(after.settings.getStringForKey("kept"), "old");
    EXPECT_FALSE(after.settings.hasKey("added"));
    EXPECT_TRUE(after.logLines().empty()) << "the store was never broken";
    // Leftovers of the interrupted write must not be taken for a damaged store and set aside.
    EXPECT_FALSE(std::filesystem::exists(dir / "UserDefault.xml.broken-1"));

    // And the store keeps working after the crash.
    after.settings.setIntegerForKey("SpineIndex", 3);
    after.settings.flush();
    Launch again(dir.path());
    EXPECT_EQ(again.settings.getIntegerForKey("SpineIndex"), 3);
}

// The "renamed" step is left out because the new file is already in place by then, and the old
// settings would no longer be found.
INSTANTIATE_TEST_SUITE_P(EachStep, ServicesSettingsCrash, ::testing::Values("write", "sync", "rename"));

TEST(ServicesSettings, TheHookSeesTheStepsInOrder) {
    // Static storage lets the lambda use the list without capturing it. The list outlives the
    // test, so it is cleared first in case the test runs more than once in a process.
    static std::vector<std::string> steps;
    steps.clear();
    TempFolder dir;
    Launch launch(dir.path());
    launch.settings.flushStepHook = [](const char* step) { steps.push_back(step); };
    launch.settings.setBoolForKey("a", true);
    launch.settings.flush();
    EXPECT_EQ(steps, (std::vector<std::string>{"write", "sync", "rename", "renamed"}));
}

struct BrokenCase {
    const char* name;
    std::string content;
};

// Each case starts a run on a store file with the given content.
class ServicesSettingsBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ServicesSettingsBroken, IsSetAsideAndTheGameStartsEmpty) {
    TempFolder dir;
    const std::string store = dir / Settings::kFileName;
    writeFile(store, GetParam().content);

    Launch launch(dir.path());
    EXPECT_FALSE(launch.settings.hasKey("SpineIndex"));
    // After the damaged file is moved away the folder is still usable, so settings go to disk and
    // not just to memory.
    EXPECT_FALSE(launch.settings.inMemory());
    // ASSERT stops the test if there is no log line, since the next check reads the first one.
    ASSERT_EQ(launch.logLines().size(), 1u);
    EXPECT_NE(launch.logLines()[0].find("UserDefault.xml.broken-1"), std::string::npos) << launch.logLines()[0];
    EXPECT_EQ(readFile(store + ".broken-1"), GetParam().content) << "the broken file is kept for a person to look at";

    // A new store must be written under the usual name and load without complaint in the next run.
    launch.settings.setIntegerForKey("SpineIndex", 1);
    launch.settings.flush();
    Launch next(dir.path());
    EXPECT_EQ(next.settings.getIntegerForKey("SpineIndex"), 1);
    EXPECT_TRUE(next.logLines().empty());
}

namespace {
// A valid store that the cases below cut short.
const std::string kGood =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings version=\"1\">\n"
    "  <int key=\"SpineIndex\" value=\"4\"/>\n  <string key=\"name\" value=\"abc\"/>\n</settings>\n";
}

// Cutting 12 characters removes exactly the closing settings tag and its line break, so the
// entries are whole but the document is not. The binary case passes its length because it begins
// with a zero byte, which would otherwise end the string at once. In the cases with a wrong type
// or value, one bad entry is enough to reject the entire file, and "0.9x" shows that a number must
// use up all of its text.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ServicesSettingsBroken,
    ::testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"Truncated", kGood.substr(0, kGood.size() / 2)},
                      BrokenCase{"CutBeforeTheEnd", kGood.substr(0, kGood.size() - 12)},
                      BrokenCase{"NotXml", "SpineIndex=4\n"}, BrokenCase{"Binary", std::string("\0\xff\xfe\x01", 4)},
                      BrokenCase{"WrongRoot", "<plist><dict/></plist>"},
                      BrokenCase{"IntHoldsText", "<settings><int key=\"SpineIndex\" value=\"four\"/></settings>"},
                      BrokenCase{"BoolHoldsNumber", "<settings><bool key=\"AdView\" value=\"1\"/></settings>"},
                      BrokenCase{"FloatHoldsText", "<settings><float key=\"Scale_Ratio\" value=\"0.9x\"/></settings>"},
                      BrokenCase{"UnknownType", "<settings><colour key=\"c\" value=\"red\"/></settings>"},
                      BrokenCase{"NoValue", "<settings><int key=\"SpineIndex\"/></settings>"}),
    [](const ::testing::TestParamInfo<BrokenCase>& testCase) { return std::string(testCase.param.name); });

TEST(ServicesSettings, ASecondBrokenFileDoesNotOverwriteTheFirst) {
    TempFolder dir;
    const std::string store = dir / Settings::kFileName;
    writeFile(store, "first");
    { Launch one(dir.path()); }
    // The first run has already moved its file away just by loading, so the name is free for
    // another damaged one. The number in the suffix then rises to keep both.
    writeFile(store, "second");
    Launch two(dir.path());
    EXPECT_EQ(readFile(store + ".broken-1"), "first");
    EXPECT_EQ(readFile(store + ".broken-2"), "second");
}

TEST(ServicesSettings, AFolderThatCannotBeMadeKeepsSettingsInMemory) {
    TempFolder dir;
    // A folder cannot be created beneath a plain file, whatever rights the user has, so this fails
    // more reliably than taking away permissions.
    writeFile(dir / "plain-file", "x");
    Launch launch(dir / "plain-file/data");
    EXPECT_TRUE(launch.settings.inMemory());
    ASSERT_EQ(launch.logLines().size(), 1u);
    EXPECT_NE(launch.logLines()[0].find("kept in memory"), std::string::npos);

    // Drops what the start has traced, so that the flush alone is compared below.
    launch.rec.take();
    launch.settings.setFloatForKey("Scale_Ratio", 1.0f);
    // Flushing without a file still traces the writes, so the trace looks the same as with a store
    // on disk.
    launch.settings.flush();
    EXPECT_EQ(launch.settings.getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_EQ(launch.rec.take(), std::vector<std::string>{"store Scale_Ratio 1"});
}

TEST(ServicesSettings, AFreshFolderIsCreatedAndFilledOnTheFirstFlush) {
    TempFolder dir;
    // None of the three levels exists yet, so the parent folders have to be created too.
    const std::string folder = dir / "a/b/c";
    Launch launch(folder);
    EXPECT_FALSE(launch.settings.inMemory());
    // A missing store is normal on a first run and is not logged, unlike a damaged one.
    EXPECT_TRUE(launch.logLines().empty());
    launch.settings.setBoolForKey("IsAppOpenFirsTime_Spine", false);
    launch.settings.flush();
    EXPECT_EQ(launch.settings.path(), folder + "/UserDefault.xml");
    std::map<std::string, Settings::Entry> entries;
    std::string error;
    // parseFile takes the content of the store and not its path, and fills the map with one entry
    // per key.
    ASSERT_TRUE(Settings::parseFile(readFile(launch.settings.path()), entries, error)) << error;
    EXPECT_EQ(entries["IsAppOpenFirsTime_Spine"].type, "bool");
    // The new content is written under this name first, and the rename must leave nothing behind.
    EXPECT_FALSE(std::filesystem::exists(launch.settings.path() + ".new"));
}
