// The picture catalogue's lines as the tests read them: "name width height",
// where a name may hold spaces and '#' starts a comment.
#pragma once

#include <filesystem>
#include <fstream>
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
            // The last two words are the size; everything before them is the name.
            auto lastWord = [](std::string& text) {
                text.erase(text.find_last_not_of(" \t\r") + 1);
                const size_t space = text.find_last_of(" \t");
                if (space == std::string::npos) return std::string();
                std::string word = text.substr(space + 1);
                text.erase(space);
                return word;
            };
            CatalogueLine row;
            row.height = lastWord(line);
            row.width = lastWord(line);
            line.erase(line.find_last_not_of(" \t") + 1);
            if (row.width.empty() || line.empty()) continue;
            row.name = line;
            row.file = entry.path().filename().string();
            lines.push_back(row);
        }
    }
    return lines;
}
