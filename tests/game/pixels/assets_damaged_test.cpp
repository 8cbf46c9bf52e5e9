// Damaged asset files as the game meets them: a picture whose header claims
// an enormous size, and catalogue lines whose sizes are no usable numbers.
// Each is refused with one log line, and the screen still works.

#include <fstream>
#include <string>

#include "engine/render/Texture.h"
#include "tests/game/hubs_support.h"
#include "tests/support/TempFolder.h"

namespace hubstest {
namespace {

const std::string kPictures = std::string(HARROWMERE_TEST_FIXTURES) + "/pictures/";

// Each test gets its own scratch folder. A damaged file is written there first, then handed to the
// game as an extra asset folder or as a catalogue to load.
class DamagedAssets : public HubsTest {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement and the
    // bytes are on disk before the path is returned. Writing the same name again replaces the
    // file, which the loop over sizes relies on.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    engine_test::TempFolder scratch{"hm-damaged-"};
    // Must stay below scratch: members are initialised in the order they are declared, and this
    // one reads the path from it.
    const std::string folder = scratch.path();
};

TEST_F(DamagedAssets, APictureClaimingAHugeSizeIsDrawnAsAMissingOne) {
    // The file takes the name of the title's own background, so the title asks for it without any
    // change to the screen. The full path in the log line below proves that this copy was the one
    // read.
    const std::string path = write("MainScreen_bg.png", bytesOf(kPictures + "huge-header.png"));
    harrowmere::RunnerOptions options;
    options.extraAssetFolders = {folder};
    launchToTitle(options);

    engine::Sprite* background = game->findPicture("MainScreen_bg.png");
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->getTexture()->isPlaceholder());
    EXPECT_FLOAT_EQ(background->getContentSize().width, 1024);  // the catalogue's size
    EXPECT_FLOAT_EQ(background->getContentSize().height, 768);
    const auto said = game->grep("larger than 8192 a side");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("log engine \"picture \\\"" + path +
                           "\\\" is 60000x60000, larger than 8192 a side, "
                           "placeholder 1024x768\""),
              std::string::npos)
        << said[0];

    // Drawing the screen allocates nothing for it (under the sanitizers a
    // 14 GB request would end the run here).
    EXPECT_TRUE(game->shot(folder + "/title.png"));
    EXPECT_EQ(game->grep("larger than 8192 a side").size(), 1u) << "one line, not one per frame";
}

// A play button whose catalogued size is no sane number keeps the size it had.
TEST_F(DamagedAssets, ACatalogueSizeThatIsNoSaneNumberIsRefused) {
    // The bad half is sometimes the width, sometimes the height, sometimes both. 1e39 is a
    // well-formed number but lies beyond the largest float, about 3.4e38, and 120x starts as a
    // number but has a letter left over.
    const char* const kSizes[] = {"nan nan", "inf 120", "200 -inf", "1e39 120", "200 0",
                                  "-5 120",  "200 abc", "9000 120", "200 120x"};
    for (const char* sizeText : kSizes) {
        SCOPED_TRACE(sizeText);
        const std::string catalogue =
            write("damaged.txt", std::string("# the title's buttons\nMainScreen_play.png ") + sizeText + "\n");
        harrowmere::RunnerOptions options;
        // Loaded before the launch, so the title is built with the damaged line already read. The
        // capture by reference holds because the launch happens within this same round.
        options.beforeLaunch = [&](harrowmere::GameRunner& g) { g.runtime().textures.catalogue().loadFile(catalogue); };
        launchToTitle(options);
        // The title takes no taps until 4 s after it is built, and the play button is tapped
        // below.
        waitUntil(built + 4.05);

        EXPECT_TRUE(game->has("log engine \"catalogue \\\"" + catalogue +
                              "\\\" line 2: picture \\\"MainScreen_play.png\\\" "
                              "has size \\\"" +
                              sizeText + "\\\""))
            << game->traceText();
        // Both sides are checked because a half-accepted line would change just one: "200 0" would
        // leave the width at 200 and make the height 0.
        EXPECT_FLOAT_EQ(title()->PlayButton->getContentSize().width, 200);
        EXPECT_FLOAT_EQ(title()->PlayButton->getContentSize().height, 120);
        playToReadyMap();
        EXPECT_NE(map(), nullptr) << "the play button takes its tap";
        // Ends this round's game, so the next size meets a newly launched one.
        game.reset();
    }
}

TEST_F(DamagedAssets, ACatalogueLineWithoutASizeIsSaidAndSkipped) {
    // The first line lacks its height, the second is blank and the third is sound, so reading has
    // to go on past both.
    const std::string catalogue = write("damaged.txt", "MainScreen_play.png 300\n\nGood.png 10 20\n");
    harrowmere::RunnerOptions options;
    options.launch = false;
    harrowmere::GameRunner g(options);
    g.runtime().textures.catalogue().loadFile(catalogue);
    EXPECT_TRUE(
        g.has("log engine \"catalogue \\\"" + catalogue + "\\\" line 1: not \\\"name width height\\\"; skipped\""));
    engine::Size size;
    // The entry known before the load survives with its width of 200; the 300 from the broken line
    // is not taken over.
    ASSERT_TRUE(g.runtime().textures.catalogue().find("MainScreen_play.png", size));
    EXPECT_FLOAT_EQ(size.width, 200);
    ASSERT_TRUE(g.runtime().textures.catalogue().find("Good.png", size));
    EXPECT_FLOAT_EQ(size.height, 20);
    EXPECT_EQ(g.grep("catalogue").size(), 1u);
}

}  // namespace
}  // namespace hubstest
