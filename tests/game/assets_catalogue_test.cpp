// The picture catalogue is split by screen, but a picture is one file: when two
// screens list the same picture they must agree on its size, or the one loaded
// last silently changes the other screen's hit areas.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/game/CatalogueFiles.h"

namespace {

TEST(PictureCatalogue, APictureListedByTwoScreensHasOneSize) {
    std::map<std::string, std::pair<std::string, std::string>> seen;  // name -> (size, file)
    for (const CatalogueLine& line : readCatalogueFolder()) {
        const std::string size = line.width + "x" + line.height;
        auto [it, added] = seen.emplace(line.name, std::make_pair(size, line.file));
        if (!added) {
            EXPECT_EQ(it->second.first, size) << line.name << " is " << it->second.first << " in " << it->second.second
                                              << " but " << size << " in " << line.file;
        }
    }
    EXPECT_FALSE(seen.empty());
}

}  // namespace
