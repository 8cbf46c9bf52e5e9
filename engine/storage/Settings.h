#pragma once
// The persistent key-value store: typed keys with defaults and a flush.
// The store is a file in the writable folder; a flush writes a new file
// beside the old one, syncs it and renames it over the old one. A malformed
// file found at start, or anything there that is not a regular file of at
// most kMaxFileBytes (a FIFO, a link to a device), is set aside, the game
// starts empty, and one log line says so. A folder that cannot be created keeps the settings in memory.
// Reading a key as another type converts leniently (a stored int read as a
// float, "true" read as a bool); text that is no number gives the default.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Trace;
class Log;

class Settings {
public:
    static constexpr const char* kFileName = "UserDefault.xml";
    // Only a regular file up to this size is read; a real one holds a few kilobytes.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    Settings(Trace* trace, Log* log) : trace_(trace), log_(log) {}
    // Opens (or creates) the store in that folder.
    void open(const std::string& folder);

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0) const;
    double getDoubleForKey(const std::string& key, double def = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    void deleteValueForKey(const std::string& key);  // not traced: it stores nothing
    // Writes the file; then one "store KEY VALUE" trace line per write since the last flush.
    void flush();

    // For crash-safety tests: a hook called at each step of the flush
    // ("write" halfway through the new file, "sync", "rename", "renamed");
    // throwing from it (or ending the process) simulates a crash there.
    void (*flushStepHook)(const char* step) = nullptr;
    // Finer still: while set, the new file is written a byte at a time and
    // this is called before each byte (`done` of `total` written so far).
    void (*flushWriteHook)(size_t done, size_t total) = nullptr;
    const std::string& path() const { return path_; }
    bool inMemory() const { return inMemory_; }

    // The file format, exposed for tests and the fuzzer.
    struct Entry {
        std::string type, text;
    };
    static bool parseFile(const std::string& content, std::map<std::string, Entry>& out, std::string& error);
    static std::string formatFile(const std::map<std::string, Entry>& values);

private:
    void put(const std::string& key, const std::string& type, const std::string& text, const std::string& traceValue);
    const Entry* find(const std::string& key) const;
    bool writeFile();
    void setAside(const std::string& reason);

    Trace* trace_;
    Log* log_;
    std::string folder_, path_;
    bool inMemory_ = true;
    std::map<std::string, Entry> values_;
    std::vector<std::pair<std::string, std::string>> pendingTrace_;
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace engine
