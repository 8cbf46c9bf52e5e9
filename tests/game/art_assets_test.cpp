// The pictures the build draws, as the game finds them: every picture of a drawn
// screen at its catalogue size (its tap area), every character part on its atlas
// page, and the screens played from end to end without a labelled box.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/GameRunner.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Atlas.h"
#include "tests/game/CatalogueFiles.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using harrowmere::builtAssets;
using harrowmere::GameRunner;
using harrowmere::projectAssets;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every atlas the build wrote, by skeleton name; one that does not read is a failure.
std::map<std::string, engine::Atlas> builtAtlases() {
    std::map<std::string, engine::Atlas> atlases;
    for (const auto& entry : fs::directory_iterator(builtAssets())) {
        if (entry.path().extension() != ".atlas") continue;
        engine::Atlas atlas;
        std::string error;
        if (atlas.parse(readFile(entry.path()), error))
            atlases.emplace(entry.path().stem().string(), std::move(atlas));
        else
            ADD_FAILURE() << entry.path() << ": " << error;
    }
    return atlases;
}

TEST(BuiltPictures, EveryCataloguedPictureIsBuiltAtItsCatalogueSize) {
    // The atlas pages the build packs: their size is the build's own choice.
    std::set<std::string> pages;
    for (const auto& [name, atlas] : builtAtlases())
        for (const engine::AtlasPage& page : atlas.pages) pages.insert(page.file);
    for (const CatalogueLine& line : readCatalogueFolder()) {
        if (pages.count(line.name)) continue;
        // Drawn by the build, or kept by hand in the asset pack (the iris mask).
        fs::path built = fs::path(builtAssets()) / line.name;
        if (!fs::exists(built)) built = fs::path(projectAssets()) / line.name;
        if (!fs::exists(built)) {
            ADD_FAILURE() << line.name << " of " << line.file << " is not drawn";
            continue;
        }
        engine::Size size;
        ASSERT_TRUE(engine::readPictureSize(built.string(), size)) << built;
        EXPECT_EQ(std::to_string(static_cast<int>(size.width)), line.width) << line.name;
        EXPECT_EQ(std::to_string(static_cast<int>(size.height)), line.height) << line.name;
    }
}

TEST(BuiltPictures, EveryAtlasRegionLiesInsideItsPage) {
    const std::map<std::string, engine::Atlas> atlases = builtAtlases();
    for (const auto& [name, atlas] : atlases) {
        SCOPED_TRACE(name);
        ASSERT_EQ(atlas.pages.size(), 1u);
        engine::Size page;
        ASSERT_TRUE(engine::readPictureSize((fs::path(builtAssets()) / atlas.pages[0].file).string(), page));
        EXPECT_EQ(page.width, atlas.pages[0].size.width);
        EXPECT_EQ(page.height, atlas.pages[0].size.height);
        for (const engine::AtlasRegion& r : atlas.regions) {
            EXPECT_GE(r.x, 0) << r.name;
            EXPECT_GE(r.y, 0) << r.name;
            EXPECT_LE(r.x + r.width, page.width) << r.name;
            EXPECT_LE(r.y + r.height, page.height) << r.name;
        }
    }
    EXPECT_FALSE(atlases.empty());
}

// Every character is drawn: each skeleton's atlas is built and holds every region
// its attachments show, so no labelled box stands in for a part.
TEST(BuiltPictures, EverySkeletonHasEveryRegionOnItsBuiltPage) {
    const std::map<std::string, engine::Atlas> atlases = builtAtlases();
    for (const auto& entry : fs::directory_iterator(projectAssets())) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        if (!fs::exists(fs::path(projectAssets()) / (name + ".atlas"))) continue;  // not a skeleton
        SCOPED_TRACE(name);
        const auto built = atlases.find(name);
        ASSERT_NE(built, atlases.end()) << "no drawn atlas";
        const engine::Atlas& atlas = built->second;
        const nlohmann::json skeleton = nlohmann::json::parse(readFile(entry.path()));
        for (const auto& [skin, slots] : skeleton["skins"].items())
            for (const auto& [slot, attachments] : slots.items())
                for (const auto& [attachment, data] : attachments.items()) {
                    // As the skeleton reader names the picture: its path, else its name.
                    const std::string region = data.value("path", data.value("name", attachment));
                    EXPECT_NE(atlas.findRegion(region), nullptr) << "region " << region << " of slot " << slot;
                }
    }
}

TEST(BuiltPictures, EveryScreenWalkedEndToEndMeetsNoMissingPicture) {
    const fs::path walks = fs::path(HARROWMERE_SOURCE_DIR) / "art" / "shots";
    for (const auto& entry : fs::directory_iterator(walks)) {
        if (entry.path().extension() != ".hms") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path& script = entry.path();
        GameRunner game;
        // The walk's own screenshots are left out: only what is drawn matters here.
        std::string text = readFile(script), kept;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("shot ", 0) != 0) kept += line + "\n";
        ASSERT_TRUE(game.runScript(kept).ok());
        for (const std::string& line : game.grep("missing picture")) ADD_FAILURE() << line;
    }
}

}  // namespace
