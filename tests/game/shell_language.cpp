// The language at launch and the translated-text lookup.
#include <fstream>

#include "Classes/GameApplication.h"
#include "Classes/GlobalValues.h"
#include "shell_fixture.h"
#include "tests/support/TempFolder.h"

using harrowmere::GameRunner;
using harrowmere::RunnerOptions;

namespace {

// The same text serves as the key in the test-made tables and as the English answer expected from
// the shipped table, so changing it affects both uses.
const char* const kNotice = "Please get your emergency number verified by the local authority.";

// An asset folder whose translation table holds only what the test writes.
class TableFolder {
public:
    // The stream is a temporary, so the file is flushed and closed before the constructor returns
    // and a runner built next reads all of it. A member is initialised before the constructor body
    // runs, so folder_ exists here although it is declared further down.
    explicit TableFolder(const std::string& plistBody) { std::ofstream(folder_ / "MultiLanguage.plist") << plistBody; }
    const std::string& path() const { return folder_.path(); }

private:
    engine_test::TempFolder folder_{"hm-table-"};
};

// Each entry's text carries its own index, so an answer shows which place was read. With 55
// entries the last is "entry 54"; with 13 it is "entry 12".
std::string numberedTable(int entries) {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>" +
                       std::string(kNotice) + "</key><array>";
    for (int i = 0; i < entries; ++i) body += "<string>entry " + std::to_string(i) + "</string>";
    return body + "</array></dict></plist>\n";
}

// An empty extraFolder leaves the asset folders as the options had them. The hook captures id by
// value because it runs after this function has returned.
RunnerOptions storedLanguage(int id, const std::string& extraFolder = "") {
    RunnerOptions options;
    if (!extraFolder.empty()) options.extraAssetFolders = {extraFolder};
    options.beforeLaunch = [id](GameRunner& g) {
        g.setting("IsLocalAppLanguage", "bool", "true");
        g.setting("MyMultiLanguageID", "int", std::to_string(id));
    };
    return options;
}

}  // namespace

// Only an exact lower-case code matches: "DE", "en_US", "en-GB", the empty code and an unknown one
// all get 13, the same answer as "en". "ad" gets 0, so 0 is a real place in the table and not a
// sign of failure.
TEST(Language, DeviceLanguageFindsItsPlaceInTheTable) {
    struct Case {
        const char* code;
        int id;
    } cases[] = {{"en", 13}, {"de", 10},    {"zh", 54},    {"ad", 0}, {"fr", 19},
                 {"DE", 13}, {"en_US", 13}, {"en-GB", 13}, {"", 13},  {"xx", 13}};
    GameRunner game;
    for (const Case& c : cases) {
        game.app()->setDeviceLanguageCode(c.code);
        EXPECT_EQ(game.app()->getCurrentLanguageID(), c.id) << c.code;
    }
}

TEST(Language, AGermanDeviceStillLaunchesInEnglish) {
    RunnerOptions options;
    options.language = "de";
    GameRunner game(options);
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(game.grep("host AppActivity.call_multilang \"13\"").size(), 1u);
}

// The stored 5 outlives the launch and two seconds of running. It is the lookup itself that sets
// LanguageID back to 13, so the last two checks depend on their order.
TEST(Language, AStoredChoiceLastsUntilTheFirstLookup) {
    GameRunner game(storedLanguage(5));
    EXPECT_EQ(LanguageID, 5);
    EXPECT_TRUE(game.has("host AppActivity.call_multilang \"13\""));  // the shell still hears 13
    game.wait(2.0);
    EXPECT_EQ(LanguageID, 5);
    EXPECT_STREQ(QirMultiLanguageString(kNotice), kNotice);
    EXPECT_EQ(LanguageID, 13);
}

// With 55 entries, place 40 exists too, so a lookup that followed the stored language would answer
// "entry 40" and fail here.
TEST(Language, TheLookupAnswersEntryThirteenWhateverTheLanguage) {
    TableFolder table(numberedTable(55));
    GameRunner game(storedLanguage(40, table.path()));
    EXPECT_EQ(LanguageID, 40);
    EXPECT_STREQ(QirMultiLanguageString(kNotice), "entry 13");
    EXPECT_EQ(LanguageID, 13);
}

TEST(Language, TheShippedTableCarriesTheNoticeInEnglishAtEntryThirteen) {
    GameRunner game;
    // towerPositions holds the loaded translation table, keyed by text. The asserts stop the test
    // before a null table, a missing key or a short list is used below.
    ASSERT_NE(towerPositions, nullptr);
    auto found = towerPositions->find(kNotice);
    ASSERT_NE(found, towerPositions->end());
    const engine::ValueVector& entries = found->second.asValueVector();
    EXPECT_EQ(entries.size(), 55u);
    ASSERT_GT(entries.size(), 13u);
    EXPECT_EQ(entries[13].asString(), kNotice);
}

TEST(Language, AMissingTableKeyOrEntryGivesAnEmptyText) {
    {
        // Thirteen entries take the places 0 to 12, so place 13 is one past the end.
        TableFolder shortTable(numberedTable(13));
        RunnerOptions options;
        options.extraAssetFolders = {shortTable.path()};
        GameRunner game(options);
        EXPECT_STREQ(QirMultiLanguageString(kNotice), "");
        EXPECT_STREQ(QirMultiLanguageString("no such text"), "");
    }
    {
        // The table breaks off inside a key. The launch must still reach the splash, and the
        // lookup then answers with an empty text.
        TableFolder broken("<plist><dict><key>unclosed");
        RunnerOptions options;
        options.extraAssetFolders = {broken.path()};
        GameRunner game(options);
        EXPECT_TRUE(game.has("scene SplashScreen"));
        EXPECT_STREQ(QirMultiLanguageString(kNotice), "");
    }
    {
        RunnerOptions options;
        options.launch = false;  // no table loaded yet
        GameRunner game(options);
        EXPECT_EQ(towerPositions, nullptr);
        EXPECT_STREQ(QirMultiLanguageString(kNotice), "");
    }
}

// EXPECT_EQ on two const char* compares addresses, so both answers must be the same stored text.
// The lookup of another text in between must not overwrite what first points to.
TEST(Language, TheAnsweredTextStaysValid) {
    GameRunner game;
    const char* first = QirMultiLanguageString(kNotice);
    const char* again = QirMultiLanguageString(kNotice);
    QirMultiLanguageString("something else");
    EXPECT_EQ(first, again);
    EXPECT_STREQ(first, kNotice);
}
