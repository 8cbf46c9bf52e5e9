#pragma once
// The regions of a texture atlas file: which page picture each region lives
// on and where. Only names, pages and rectangles are read; when the page
// picture is missing the skeleton draws a placeholder per region instead.

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct AtlasPage {
    std::string file;  // the picture, as named in the atlas
    Size size;         // the page's pixel size (0 when the file gives none)
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    float x = 0, y = 0;           // top-left corner on the page, in pixels
    float width = 0, height = 0;  // the region's own (unrotated) size
    bool rotated = false;         // stored turned a quarter clockwise on the page
};

class Atlas {
public:
    // Reads the atlas text; answers false (with a reason) on a line it cannot read.
    bool parse(const std::string& text, std::string& error);
    const AtlasRegion* findRegion(const std::string& name) const;

    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
};

}  // namespace engine
