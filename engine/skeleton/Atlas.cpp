/*
 * Reads atlas text line by line into pages and regions. A line without a colon is a name, and its
 * place decides whether it opens a page or a region; a line with one is a property of the name
 * before it. parse carries that state in expectPage and region, and a region refers to its page by
 * index. After a failure the entries read so far remain, so the caller has to discard them.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// The carriage return is in the set because getline splits at the line feed alone. Left in, it
// would keep a blank line of a file with Windows line ends from counting as empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "a, b, c" -> numbers; false when any part is not a number.
bool readNumbers(const std::string& value, std::vector<float>& out) {
    out.clear();
    std::stringstream parts(value);
    std::string part;
    while (std::getline(parts, part, ',')) {
        part = trim(part);
        char* end = nullptr;
        float v = std::strtof(part.c_str(), &end);
        // strtof stops at the first character it cannot use, so "12px" leaves end on the "p" and
        // fails. An empty part would pass that test, hence its own check.
        if (part.empty() || *end != '\0') return false;
        out.push_back(v);
    }
    return true;
}

}  // namespace

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

bool Atlas::parse(const std::string& text, std::string& error) {
    pages.clear();
    regions.clear();
    std::stringstream lines(text);
    std::string raw;
    bool expectPage = true;  // the first name, and any name after a blank line, is a page
    AtlasRegion* region = nullptr;
    int lineNumber = 0;
    std::vector<float> nums;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                pages.push_back({line, Size()});
                expectPage = false;
                region = nullptr;
            } else {
                regions.push_back(AtlasRegion());
                // Good until the next push_back, which comes through here again and renews it.
                region = &regions.back();
                region->name = line;
                // The page opened last. There is one by now, because expectPage starts true and is
                // cleared by adding a page.
                region->page = static_cast<int>(pages.size()) - 1;
            }
            continue;
        }
        if (pages.empty()) {
            error = "line " + std::to_string(lineNumber) + ": a property before any page";
            return false;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        auto bad = [&]() {
            error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return false;
        };
        if (!region) {
            if (key == "size") {
                if (!readNumbers(value, nums) || nums.size() != 2) return bad();
                pages.back().size = Size(nums[0], nums[1]);
            }
            continue;  // format, filter, repeat, pma: nothing to do headless
        }
        if (key == "xy" || key == "size" || key == "bounds") {
            if (!readNumbers(value, nums)) return bad();
            if (key == "xy" && nums.size() == 2) {
                region->x = nums[0];
                region->y = nums[1];
            } else if (key == "size" && nums.size() == 2) {
                region->width = nums[0];
                region->height = nums[1];
            } else if (key == "bounds" && nums.size() == 4) {
                region->x = nums[0];
                region->y = nums[1];
                region->width = nums[2];
                region->height = nums[3];
            } else
                return bad();
        } else if (key == "rotate") {
            region->rotated = value == "true" || value == "90";
        }
    }
    return true;
}

}  // namespace engine
