/*
 * Resolves asset names to files and reads them as text or as dictionaries. Both readers go through
 * fullPathForFilename, so they share its search order and treat an empty result as not found.
 * Parsing is left to Plist; this code adds the check that the top value is a dictionary. The
 * writable folder is kept apart and plays no part in lookups.
 */
#include "engine/files/FileUtils.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// stat follows symbolic links, so a link to a file counts; a directory does not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares whole components: "a/../b" matches, "a..b" does not. After the last component start
// becomes size + 1, which ends the loop.
bool hasParentComponent(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return true;
        start = slash + 1;
    }
    return false;
}

}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // These never come from the search path: an asset name cannot climb out of its folder.
    if (name[0] == '/' || hasParentComponent(name)) return isRegularFile(name) ? name : "";
    // The first folder holding the file wins, so earlier folders override later ones. An empty
    // folder entry leaves the name relative to the working directory.
    for (const std::string& folder : searchPaths_) {
        std::string candidate =
            folder.empty() || folder.back() == '/' ? folder + name : std::string(folder).append("/").append(name);
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::readText(const std::string& name, bool* ok) const {
    std::string path = fullPathForFilename(name);
    std::ifstream in;
    if (!path.empty()) in.open(path, std::ios::binary);
    if (path.empty() || !in) {
        if (ok) *ok = false;
        return "";
    }
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file still counts as ok: inserting nothing sets the fail bit on content, not on in.
    if (ok) *ok = !in.bad();
    return content.str();
}

void FileUtils::setWritablePath(const std::string& folder) {
    writable_ = folder;
    // An empty folder stays empty; adding the slash would turn it into the filesystem root.
    if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
}

std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (xdg && *xdg == '/') return std::string(xdg) + "/harrowmere/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/harrowmere/";
    return "./harrowmere-data/";
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name, std::string* error) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        if (error) *error = name + ": file not found";
        return {};
    }
    Value root;
    std::string why;
    if (!Plist::parseFile(path, root, why)) {
        if (error) *error = why;
        return {};
    }
    if (root.getType() != Value::Type::Map) {
        if (error) *error = path + ": the top value is not a dictionary";
        return {};
    }
    // Clearing error on success lets callers tell an empty dictionary from a failure, since both
    // return an empty map.
    if (error) error->clear();
    return root.asValueMap();
}

}  // namespace engine
