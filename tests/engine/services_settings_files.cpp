// The settings file as other programs and the file system see it: a file a
// strict XML reader accepts, and whatever else may stand at its path (a FIFO,
// a link to a device, a folder, a huge file, a folder where the new file goes).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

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

// Python's XML reader (expat) refuses a declaration anywhere but at the very start.
bool strictXmlReaderAccepts(const std::string& path) {
    // The file's path reaches the one-line script as sys.argv[1], and the single quotes around it
    // keep the shell from splitting it at spaces. Error output is thrown away because the exit
    // status alone gives the answer.
    const std::string command =
        "python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" + path + "' 2>/dev/null";
    // A parse error is an uncaught Python exception, which ends the interpreter with a non-zero
    // status, so 0 means the whole file was read.
    return std::system(command.c_str()) == 0;
}

}  // namespace

TEST(SettingsFile, OtherXmlReadersAcceptTheWrittenFile) {
    // Checked first, since without python3 the strict reader below would return false and a good
    // file would look malformed.
    ASSERT_EQ(std::system("python3 -c 'import xml.dom.minidom' 2>/dev/null"), 0) << "scripts/setup installs python3";
    TempFolder dir;
    {
        Launch launch(dir.path());
        // The text already holds an entity: "&amp;" must come back as those five characters, so
        // the ampersand itself has to be escaped on writing and unescaped just once on reading.
        launch.settings.setStringForKey("name", "a \"quoted\" <b>&amp; caf\xc3\xa9");
        launch.settings.setFloatForKey("Scale_Ratio", 0.9f);
        launch.settings.flush();
    }
    const std::string path = dir / Settings::kFileName;
    const std::string text = readFile(path);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings", 0), 0u) << text;
    // Starting at index 1 steps over the declaration at index 0, so a hit would be a second one.
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos) << text;
    EXPECT_TRUE(strictXmlReaderAccepts(path)) << text;
    Launch again(dir.path());
    EXPECT_EQ(again.settings.getStringForKey("name"), "a \"quoted\" <b>&amp; caf\xc3\xa9");
}

TEST(SettingsFile, AFileWithTheOldDoubleDeclarationStillReads) {
    TempFolder dir;
    writeFile(dir / Settings::kFileName,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<settings version=\"1\">\n  <int key=\"SpineIndex\" value=\"4\"/>\n</settings>\n");
    Launch launch(dir.path());
    EXPECT_EQ(launch.settings.getIntegerForKey("SpineIndex"), 4);
    EXPECT_TRUE(launch.logLines().empty());
}

// What may stand at the store's path instead of a settings file.
struct SpecialCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // Returns void because the ASSERT macros used inside need a function that does.
    std::function<void(const std::string& path)> make;
    const char* reason;  // in the log line
};

class SettingsSpecialFile : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SettingsSpecialFile, IsSetAsideUnreadAndTheStoreStarts) {
    TempFolder dir;
    const std::string store = dir / Settings::kFileName;
    GetParam().make(store);

    // The store is opened in the constructor, so a read without end or a wait for a FIFO's writer
    // would hang the test here.
    Launch launch(dir.path());  // returns: neither reads for ever nor waits
    EXPECT_FALSE(launch.settings.inMemory());
    ASSERT_EQ(launch.logLines().size(), 1u);
    EXPECT_NE(launch.logLines()[0].find(GetParam().reason), std::string::npos) << launch.logLines()[0];
    EXPECT_NE(launch.logLines()[0].find("set aside as"), std::string::npos) << launch.logLines()[0];
    struct stat st;
    // lstat looks at the entry itself. With stat, the set-aside link to nothing would count as
    // absent.
    EXPECT_EQ(::lstat((store + ".broken-1").c_str(), &st), 0) << "kept for a person to look at";

    launch.settings.setIntegerForKey("SpineIndex", 2);
    launch.settings.flush();
    // Again without following links: a link to a regular file would not pass as the store's own
    // new file.
    ASSERT_EQ(::lstat(store.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    Launch next(dir.path());
    EXPECT_EQ(next.settings.getIntegerForKey("SpineIndex"), 2);
    EXPECT_TRUE(next.logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, SettingsSpecialFile,
    ::testing::Values(
        SpecialCase{"LinkToDevZero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
                    "it is a device, not a regular file"},
        SpecialCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                    "it is a FIFO, not a regular file"},
        SpecialCase{"Folder", [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); },
                    "it is a folder, not a regular file"},
        SpecialCase{"LinkToNothing", [](const std::string& p) { ASSERT_EQ(::symlink(" no such file", p.c_str()), 0); },
                    "it cannot be read: No such file or directory"},
        SpecialCase{"HugeFile",
                    [](const std::string& p) {
                        // The two tags add 10 and 11 characters to the padding, so the file is
                        // 1048576 + 21 = 1048597 bytes. It is otherwise well formed, which leaves
                        // size as the reason to refuse it.
                        writeFile(p, "<settings>" + std::string(Settings::kMaxFileBytes, ' ') + "</settings>");
                    },
                    "larger than the 1048576 bytes a settings file may have"}),
    [](const ::testing::TestParamInfo<SpecialCase>& testCase) { return std::string(testCase.param.name); });

TEST(SettingsFile, ALinkToARegularFileIsRead) {
    TempFolder dir;
    writeFile(dir / "elsewhere.xml", "<settings><int key=\"SpineIndex\" value=\"7\"/></settings>");
    // A link alone is no ground for setting the store aside; what it leads to decides, unlike the
    // links to a device or to nothing above.
    ASSERT_EQ(::symlink((dir / "elsewhere.xml").c_str(), (dir / Settings::kFileName).c_str()), 0);
    Launch launch(dir.path());
    EXPECT_EQ(launch.settings.getIntegerForKey("SpineIndex"), 7);
    EXPECT_TRUE(launch.logLines().empty());
}

TEST(SettingsFile, AFolderWhereTheNewFileGoesIsNamedWhenTheFlushFails) {
    TempFolder dir;
    const std::string fresh = dir / (std::string(Settings::kFileName) + ".new");
    ASSERT_TRUE(std::filesystem::create_directory(fresh));
    Launch launch(dir.path());
    launch.settings.setIntegerForKey("SpineIndex", 3);
    launch.settings.flush();
    ASSERT_EQ(launch.logLines().size(), 1u);
    // The log line holds its inner quotes escaped, so the text searched for has a backslash before
    // each quote around the path.
    EXPECT_NE(launch.logLines()[0].find("cannot write \\\"" + fresh + "\\\" (Is a directory)"), std::string::npos)
        << launch.logLines()[0];
    EXPECT_EQ(launch.settings.getIntegerForKey("SpineIndex"), 3) << "kept in memory";
}
