#pragma once
// Small helpers shared by the service tests: a trace that keeps its lines,
// and files written and read whole (scratch folders: engine_test::TempFolder).

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Trace.h"
#include "engine/storage/Settings.h"
#include "tests/support/TempFolder.h"

namespace services_test {

struct RecordedTrace {
    engine::Trace trace;
    std::vector<std::string> lines;
    RecordedTrace() {
        trace.setSink([this](double, const std::string& line) { lines.push_back(line); });
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
        return out;
    }
};

// One launch of the app: a trace, a log and a store opened on the folder.
struct Launch {
    RecordedTrace rec;
    engine::Log log{&rec.trace};
    engine::Settings settings{&rec.trace, &log};
    explicit Launch(const std::string& folder) { settings.open(folder); }
    std::vector<std::string> logLines() const { return rec.startingWith("log "); }
};

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace services_test
