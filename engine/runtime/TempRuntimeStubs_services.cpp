// Temporary stand-ins for the trace and log, used until the real ones land.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/runtime/Log.h"
#include "engine/runtime/Trace.h"

namespace engine {

void Trace::write(const std::string& kindAndArgs) {
    // With no sink the line is dropped; with no clock it is stamped 0.
    if (sink_) sink_(clock_ ? clock_() : 0.0, kindAndArgs);
}

std::string Trace::quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Escaping both characters keeps the closing quote unambiguous: a"b becomes "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Trace::number(double value) {
    char buf[40];
    // Tries more significant digits until the text parses back to the same double. 0.5 stops at
    // one digit, and 17 are enough for any finite value. NaN never equals itself, so it runs
    // through every precision and keeps the last text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

std::string Trace::clock(double seconds) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    return buf;
}

void Log::write(const std::string& tag, const std::string& text) {
    if (trace_) trace_->write("log " + (tag.empty() ? std::string("-") : tag) + " " + Trace::quote(text));
    if (echo_) std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    char buf[1024];
    // Output is cut to 1023 characters plus the terminator.
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

}  // namespace engine
