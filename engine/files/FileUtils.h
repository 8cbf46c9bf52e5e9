#pragma once
// Finding asset files on a search path (the project's assets/ first), the
// writable folder, and reading XML property lists.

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

    void setWritablePath(const std::string& folder) { writable_ = folder; }
    const std::string& getWritablePath() const { return writable_; }  // ends with '/'

    // A dictionary from a property list asset; empty (and `error` set) when
    // the file is missing or malformed.
    ValueMap getValueMapFromFile(const std::string& name, std::string* error = nullptr) const;

private:
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

// Property lists: XML plists with dict, array, string, integer, real, true,
// false (and date/data read as strings). Errors name the file and the reason.
struct Plist {
    static bool parse(const std::string& xml, Value& out, std::string& error);
    static bool parseFile(const std::string& path, Value& out, std::string& error);
    static std::string write(const Value& value);  // for tests and tools
};

}  // namespace engine
