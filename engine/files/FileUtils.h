#pragma once
// Finding asset files on a search path (the folders in the order the caller
// gives them), the writable folder, and reading XML property lists.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/files/Value.h"

namespace engine {

class FileUtils {
public:
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
    void addSearchPath(const std::string& path) { searchPaths_.push_back(path); }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The full path of an asset, or "" when no folder on the path has it.
    // Names with ".." components or absolute paths are looked up as they are.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    std::string readText(const std::string& name, bool* ok = nullptr) const;

    void setWritablePath(const std::string& folder);                  // a '/' is added when missing
    const std::string& getWritablePath() const { return writable_; }  // ends with '/'
    // The user's data folder for the game ($XDG_DATA_HOME or ~/.local/share, then "harrowmere/").
    static std::string defaultWritablePath();

    // A dictionary from a property list asset; empty (and `error` set) when
    // the file is missing or malformed.
    ValueMap getValueMapFromFile(const std::string& name, std::string* error = nullptr) const;

private:
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

// Property lists: XML plists with dict, array, string, integer, real, true,
// false (and date/data read as strings). Errors name the file and the reason.
// Deeper nesting than kMaxDepth and files larger than kMaxFileBytes are
// refused rather than risk the stack or memory on a broken asset.
struct Plist {
    static constexpr int kMaxDepth = 128;
    static constexpr size_t kMaxFileBytes = 32u << 20;
    static bool parse(const std::string& xml, Value& out, std::string& error);
    static bool parseFile(const std::string& path, Value& out, std::string& error);
    static std::string write(const Value& value);  // for tests and tools; null is written as an empty string
};

}  // namespace engine
