// Every input a fuzz target once crashed on (tests/fixtures/fuzz/TARGET/),
// replayed through the same target body, so a fixed fault stays fixed in
// the normal and the sanitizer builds alike.

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "tests/support/FuzzTargets.h"

namespace {

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> out;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.') out.push_back(folder + "/" + e->d_name);
        ::closedir(dir);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST(FuzzFixtures, EveryCrashInputRunsCleanlyThroughItsTarget) {
    int replayed = 0;
    for (const fuzztargets::Target& target : fuzztargets::all()) {
        for (const std::string& path : filesIn(std::string(HARROWMERE_TEST_FIXTURES) + "/fuzz/" + target.name)) {
            SCOPED_TRACE(path);
            const std::string bytes = bytesOf(path);
            target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "the fixtures folder was not found";
}

// The script parser's found fault: a line of vertical tabs or form feeds is
// blank to the word splitter, and reading its first word overran.
TEST(FuzzFixtures, ALineOfOtherBlanksIsABlankLine) {
    std::vector<harrowmere::ScriptStep> steps;
    harrowmere::ScriptError error;
    ASSERT_TRUE(harrowmere::parseScript("\v\v\ntap 1 2\n\f \v\t\nback\n", steps, error))
        << harrowmere::describeScriptError(error);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, harrowmere::ScriptStep::Kind::Tap);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, harrowmere::ScriptStep::Kind::Back);
    EXPECT_EQ(steps[1].line, 4);
}
