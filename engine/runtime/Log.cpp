/*
 * Sends log lines to the trace and, when echo is on, to stderr; format() builds text of whatever
 * length its arguments need.
 */
#include "engine/runtime/Log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/runtime/Trace.h"

namespace engine {

void Log::write(const std::string& tag, const std::string& text) {
    const std::string shownTag = tag.empty() ? "-" : tag;
    if (trace_) trace_->write("log " + shownTag + " " + Trace::quote(text));
    if (echo_) std::fprintf(stderr, "[%s] %s\n", shownTag.c_str(), text.c_str());
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        out.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&out[0], out.size(), fmt, args);
        out.resize(static_cast<size_t>(needed));
    }
    va_end(args);
    return out;
}

}  // namespace engine
