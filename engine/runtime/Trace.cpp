/*
 * Stamps each line with the clock and passes it to the sink, holding early lines until a first
 * sink arrives. The static helpers turn values into the text that goes into those lines.
 */
#include "engine/runtime/Trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace engine {

void Trace::write(const std::string& kindAndArgs) {
    const double now = clock_ ? clock_() : 0.0;
    if (sink_)
        sink_(now, kindAndArgs);
    else if (!hadSink_ && early_.size() < kEarlyLines)
        early_.emplace_back(now, kindAndArgs);
}

void Trace::setSink(std::function<void(double clock, const std::string& line)> sink) {
    sink_ = std::move(sink);
    // An empty function removes the sink but does not count as the first one, so early lines stay
    // held.
    if (!sink_) return;
    hadSink_ = true;
    std::vector<std::pair<double, std::string>> early;
    // Early lines leave the member before replay and keep their original times, not the time of
    // the replay.
    early.swap(early_);
    for (const auto& [clock, line] : early) sink_(clock, line);
}

std::string Trace::quote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

namespace {
// Instantiated per type because shortest depends on precision: 0.9f gives 0.9 as a float, but
// widened to double it would need 0.8999999761581421.
template <class F>
std::string shortest(F value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return "0";  // also folds -0 into 0
    // Plain digits, never an exponent: the shortest fixed form that reads back
    // (1000000, not 1e+06; 0.0001, not 1e-04); no double needs more than ~330 chars.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string Trace::number(double value) { return shortest(value); }

std::string Trace::number(float value) { return shortest(value); }

std::string Trace::clock(double seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

}  // namespace engine
