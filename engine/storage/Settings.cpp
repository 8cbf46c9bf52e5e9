/*
 * Keeps typed key-value settings in a map and persists them as one small XML file. open() picks
 * the folder and loads the file, or moves an unusable one aside; the getters read the map, and the
 * setters go through put(), which changes memory alone and marks the store dirty. flush() has
 * writeFile() replace the file by way of a new one and a rename, then emits the trace lines.
 * inMemory_ decides whether flush() touches the disk: it is true until open() has its folder, and
 * again when a bad file cannot be moved.
 */
#include "engine/storage/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/files/Value.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Trace.h"

namespace engine {

namespace {

const char* const kTag = "Settings";

// Closes its descriptor at the end of the scope, so the early returns need no cleanup. Do not copy
// one: both copies would close the same number.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses lstat, so a link whose target is gone still counts as present. open() then sets it aside
// instead of taking it for a first start, and setAside() does not pick its name.
bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// mkdir -p; answers the reason when it fails.
bool makeFolders(const std::string& folder, std::string& why) {
    // Creates one prefix per slash and then the whole path: "/a/b" makes "/a", then "/a/b".
    // Starting at 1 skips the leading slash, which would give an empty name.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        std::string part = folder.substr(0, at);
        // EEXIST also comes back when a plain file has that name, which is why the finished path
        // is tested again after the loop.
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
    }
    if (!isDirectory(folder)) {
        why = "not a folder";
        return false;
    }
    return true;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Reads a regular file of at most kMaxFileBytes; anything else answers why not.
// The open never waits (a FIFO with no writer) and a device is never read.
bool readWhole(const std::string& path, std::string& out, std::string& why) {
    Fd fd{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st;
    // The checks ask the open descriptor, not the path, so they describe the very file that is
    // read below even if the path is replaced meanwhile.
    if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0) {
        why = std::string("it cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = std::string("it is ") + kindOf(st.st_mode) + ", not a regular file";
        return false;
    }
    const std::string tooLarge =
        "it is larger than the " + std::to_string(Settings::kMaxFileBytes) + " bytes a settings file may have";
    if (st.st_size > static_cast<off_t>(Settings::kMaxFileBytes)) {
        why = tooLarge;
        return false;
    }
    out.clear();
    char chunk[8192];
    for (;;) {
        ssize_t n = ::read(fd.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("it cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        out.append(chunk, static_cast<size_t>(n));
        // The size check above relied on what fstat reported; this one counts the bytes that
        // really arrived. Exactly 1048576 bytes still pass, one more fails.
        if (out.size() > Settings::kMaxFileBytes) {  // it grew while we read
            why = tooLarge;
            return false;
        }
    }
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write() may take just part of the data, so the loop goes on from what was accepted. A
        // result of 0 counts as failure, or the loop could spin forever.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whole-text number reads: "12abc" is not an int.
bool readsAsInt(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // errno catches what overflows a long, the range test what fits a long but not an int:
    // 3000000000 is refused on either count, whatever the width of long.
    return *end == '\0' && errno == 0 && v >= INT_MIN && v <= INT_MAX;
}

bool readsAsReal(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

bool validEntry(const std::string& type, const std::string& text) {
    if (type == "bool") return text == "true" || text == "false";
    if (type == "int") return readsAsInt(text);
    if (type == "float" || type == "double") return readsAsReal(text);
    return type == "string";
}

// The leading number of a stored text, for reads across types.
bool leadingNumber(const std::string& text, double& out) {
    // Lenient where validEntry() is strict: "true" gives 1, "12abc" gives 12, and "abc" answers
    // false, on which the getters return their default.
    if (text == "true" || text == "false") {
        out = text == "true" ? 1 : 0;
        return true;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str();
}

// Casting a double outside int's range is undefined behaviour, so the limits are tested first:
// 1e12 gives 2147483647, 3.9 is cut to 3, and NaN gives 0.
int saturateInt(double d) {
    if (std::isnan(d)) return 0;
    if (d <= INT_MIN) return INT_MIN;
    if (d >= INT_MAX) return INT_MAX;
    return static_cast<int>(d);
}

// Appends because pugixml may hand over the document in several pieces.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string Settings::formatFile(const std::map<std::string, Entry>& values) {
    // The declaration is written by hand, once, as the file's very first bytes.
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("settings");
    root.append_attribute("version") = "1";
    // The map iterates in key order, so equal settings produce the same bytes whatever order they
    // were set in. The entry's type becomes the element's name, which parseFile() reads back as
    // the type.
    for (const auto& [key, entry] : values) {
        pugi::xml_node node = root.append_child(entry.type.c_str());
        node.append_attribute("key") = key.c_str();
        node.append_attribute("value") = entry.text.c_str();
    }
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + writer.text;
}

// On failure `out` may already hold the entries read before the bad one, so callers must look at
// the result first; open() parses into a map of its own for that reason.
bool Settings::parseFile(const std::string& content, std::map<std::string, Entry>& out, std::string& error) {
    out.clear();
    if (content.empty()) {
        error = "the file is empty";
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(content.data(), content.size(), pugi::parse_default);
    if (!result) {
        error = std::string("not well-formed XML (") + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "no XML element";
        return false;
    }
    if (std::string(root.name()) != "settings") {
        error = "the top element is <" + std::string(root.name()) + ">, not <settings>";
        return false;
    }
    for (pugi::xml_node node : root.children()) {
        // The default parse flags drop text made of white space alone, so the file's indentation
        // does not end up here.
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            error = "stray text inside <settings>";
            return false;
        }
        if (node.type() != pugi::node_element) continue;
        const std::string type = node.name();
        pugi::xml_attribute key = node.attribute("key"), value = node.attribute("value");
        if (!key || !value) {
            error = "a <" + type + "> without key or value";
            return false;
        }
        if (!validEntry(type, value.value())) {
            error = "\"" + std::string(key.value()) + "\" holds <" + type + "> \"" + value.value() + "\"";
            return false;
        }
        // When a key appears twice, the last element wins.
        out[key.value()] = Entry{type, value.value()};
    }
    error.clear();
    return true;
}

void Settings::open(const std::string& folder) {
    // Reopening starts from nothing: values not yet flushed and their waiting trace lines are
    // dropped.
    values_.clear();
    pendingTrace_.clear();
    dirty_ = false;
    writeFailureLogged_ = false;
    folder_ = folder;
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    path_ = folder_.empty() ? "" : folder_ + "/" + kFileName;
    inMemory_ = true;

    // This reason survives when the folder is empty, because the test below then skips
    // makeFolders().
    std::string why = "no folder given";
    if (folder_.empty() || !makeFolders(folder_, why)) {
        if (log_)
            log_->write(kTag,
                        "cannot create the folder \"" + folder_ + "\" (" + why + "); settings are kept in memory");
        return;
    }
    inMemory_ = false;
    // A flush that never reached its rename leaves its new file behind: it was never the store.
    ::unlink((path_ + ".new").c_str());

    if (!exists(path_)) return;
    std::string content;
    if (!readWhole(path_, content, why)) {
        setAside(why);
        return;
    }
    std::map<std::string, Entry> entries;
    std::string error;
    if (parseFile(content, entries, error))
        values_ = std::move(entries);
    else
        setAside(error);
}

void Settings::setAside(const std::string& reason) {
    for (int n = 1; n <= 10000; ++n) {
        std::string aside = path_ + ".broken-" + std::to_string(n);
        // rename() would replace an existing target, so the first free number is taken: with
        // ".broken-1" present the file becomes ".broken-2", and earlier ones are kept.
        if (exists(aside)) continue;
        if (::rename(path_.c_str(), aside.c_str()) == 0) {
            if (log_)
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): one message, then the loop ends
                log_->write(kTag, "\"" + path_ + "\" is broken (" + reason + "); set aside as \"" + aside +
                                      "\", starting with empty settings");
            return;
        }
        break;
    }
    // Neither readable nor movable: never write over it.
    inMemory_ = true;
    if (log_)
        log_->write(
            kTag, "\"" + path_ + "\" is broken (" + reason + ") and cannot be set aside; settings are kept in memory");
}

const Settings::Entry* Settings::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::getBoolForKey(const std::string& key, bool def) const {
    const Entry* e = find(key);
    double v;
    if (!e || !leadingNumber(e->text, v)) return def;
    return v != 0;
}

int Settings::getIntegerForKey(const std::string& key, int def) const {
    const Entry* e = find(key);
    double v;
    if (!e || !leadingNumber(e->text, v)) return def;
    return saturateInt(v);
}

float Settings::getFloatForKey(const std::string& key, float def) const {
    const Entry* e = find(key);
    if (!e) return def;
    // Parsed directly as a float, since going through a double would round twice and could land on
    // a neighbouring float.
    if (e->type == "float") return std::strtof(e->text.c_str(), nullptr);
    double v;
    return leadingNumber(e->text, v) ? static_cast<float>(v) : def;
}

double Settings::getDoubleForKey(const std::string& key, double def) const {
    const Entry* e = find(key);
    double v;
    if (!e || !leadingNumber(e->text, v)) return def;
    return v;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& def) const {
    const Entry* e = find(key);
    return e ? e->text : def;
}

// Every setter ends here. The new type replaces the old one, so setting an int on a float key
// turns it into an int, and each call queues its own trace line even if the value is unchanged.
void Settings::put(const std::string& key, const std::string& type, const std::string& text,
                   const std::string& traceValue) {
    values_[key] = Entry{type, text};
    pendingTrace_.emplace_back(key, traceValue);
    dirty_ = true;
}

void Settings::setBoolForKey(const std::string& key, bool v) {
    put(key, "bool", v ? "true" : "false", Trace::boolean(v));
}

void Settings::setIntegerForKey(const std::string& key, int v) { put(key, "int", std::to_string(v), Trace::number(v)); }

void Settings::setFloatForKey(const std::string& key, float v) {
    std::string text = shortestFloat(v);
    // Traced as the decimal the game wrote (0.9, not 0.899999976).
    put(key, "float", text, Trace::number(std::strtod(text.c_str(), nullptr)));
}

void Settings::setDoubleForKey(const std::string& key, double v) {
    put(key, "double", shortestReal(v), Trace::number(v));
}

void Settings::setStringForKey(const std::string& key, const std::string& v) { put(key, "string", v, Trace::quote(v)); }

void Settings::deleteValueForKey(const std::string& key) {
    // Deleting an absent key leaves the store clean, so the next flush has nothing to write on its
    // account.
    if (values_.erase(key)) dirty_ = true;
}

void Settings::flush() {
    // After a failed write dirty_ stays set and the next flush tries again. The trace lines below
    // are written and cleared either way, so a retry does not repeat them.
    if (!inMemory_ && dirty_ && writeFile()) dirty_ = false;
    if (trace_)
        for (const auto& [key, value] : pendingTrace_)
            trace_->write(std::string("store ").append(key).append(" ").append(value));
    pendingTrace_.clear();
}

// Until the rename, path_ still names the old content in full; from the rename on it names the
// new. A stop at an earlier step leaves at most a stray ".new" file, which open() removes.
bool Settings::writeFile() {
    const std::string content = formatFile(values_);
    const std::string fresh = path_ + ".new";
    auto step = [this](const char* name) {
        if (flushStepHook) flushStepHook(name);
    };
    std::string why, failed = fresh;  // the path of the step that failed
    bool ok = false;
    {
        // The result is ignored because a missing folder makes the open below fail, and that
        // failure is reported.
        std::string ignored;
        makeFolders(folder_, ignored);  // the folder may have been removed under us
        Fd fd{::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        // The hook sits mid-write, so a crash there leaves a torn new file.
        const size_t half = content.size() / 2;
        auto writePart = [&](size_t from, size_t to) {
            if (!flushWriteHook) return writeAll(fd.fd, content.substr(from, to - from));
            for (size_t at = from; at < to; ++at) {
                flushWriteHook(at, content.size());
                if (!writeAll(fd.fd, content.substr(at, 1))) return false;
            }
            return true;
        };
        bool written = fd.fd >= 0 && writePart(0, half);
        if (written) step("write");
        if (!written || !writePart(half, content.size())) {
            why = std::strerror(errno);
        } else {
            step("sync");
            // The data must reach the disk before the name does; otherwise a power loss after the
            // rename could leave path_ naming an empty or partial file.
            if (::fsync(fd.fd) != 0) {
                why = std::strerror(errno);
            } else {
                step("rename");
                if (::rename(fresh.c_str(), path_.c_str()) == 0) {
                    ok = true;
                } else {
                    why = std::strerror(errno);
                    failed = path_;
                }
            }
        }
    }
    if (!ok) {
        ::unlink(fresh.c_str());
        // Logs the first failure of a run and stays quiet until a write succeeds, so a full disk
        // does not add a line at each flush.
        if (!writeFailureLogged_ && log_)
            log_->write(kTag, "cannot write \"" + failed + "\" (" + why + "); settings are kept in memory");
        writeFailureLogged_ = true;
        return false;
    }
    writeFailureLogged_ = false;
    step("renamed");
    // The rename is durable only once the folder itself is synced.
    Fd dir{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

}  // namespace engine
