// The picture catalogue is split by screen, but a picture is one file: when two
// screens list the same picture they must agree on its size, or the one loaded
// last silently changes the other screen's hit areas.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

TEST(PictureCatalogue, APictureListedByTwoScreensHasOneSize) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(HARROWMERE_SOURCE_DIR) / "assets" / "catalogue";
    std::map<std::string, std::pair<std::string, std::string>> seen;  // name -> (size, file)
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string token, name, width, height;
            std::vector<std::string> parts;
            while (words >> token) parts.push_back(token);
            if (parts.size() < 3) continue;
            height = parts.back();
            width = parts[parts.size() - 2];
            name = line.substr(0, line.rfind(width));
            name = name.substr(0, name.find_last_not_of(" \t") + 1);
            const std::string size = width + "x" + height;
            auto [it, added] = seen.emplace(name, std::make_pair(size, entry.path().filename().string()));
            if (!added)
                EXPECT_EQ(it->second.first, size)
                    << name << " is " << it->second.first << " in " << it->second.second << " but " << size << " in "
                    << entry.path().filename().string();
        }
    }
    EXPECT_FALSE(seen.empty());
}

}  // namespace
