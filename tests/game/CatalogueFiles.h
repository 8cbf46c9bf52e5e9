// The picture catalogue's lines as the tests read them: "name width height",
// where a name may hold spaces and '#' starts a comment.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct CatalogueLine {
    std::string name;
    std::string width, height;  // as written
    std::string file;           // the catalogue file's name, e.g. "hud.txt"
};

inline std::vector<CatalogueLine> readCatalogueFolder() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(HARROWMERE_SOURCE_DIR) / "assets" / "catalogue";
    std::vector<CatalogueLine> lines;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::vector<std::string> parts;
            for (std::string token; words >> token;) parts.push_back(token);
            if (parts.size() < 3) continue;
            CatalogueLine row;
            row.height = parts.back();
            row.width = parts[parts.size() - 2];
            row.name = line.substr(0, line.rfind(row.width));
            row.name = row.name.substr(0, row.name.find_last_not_of(" \t") + 1);
            row.file = entry.path().filename().string();
            lines.push_back(row);
        }
    }
    return lines;
}
