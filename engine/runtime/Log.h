#pragma once
// The debug log: a tag and a line of text, recorded ("log TAG "TEXT"").

#include <string>

namespace engine {

class Trace;

class Log {
public:
    explicit Log(Trace* trace) : trace_(trace) {}
    void write(const std::string& tag, const std::string& text);  // tag "" is written as "-"
    void setEcho(bool toStderr) { echo_ = toStderr; }

private:
    Trace* trace_;
    bool echo_ = false;
};

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
