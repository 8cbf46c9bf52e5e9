#pragma once
// The sink for everything observable the game does (the kinds in docs/runner-format.md).
// The recording backends write into it; the headless runner prints it.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Trace {
public:
    // A line "T KIND ARGS": the sink adds the clock. Lines written before the
    // first sink is set (what the engine logs while it is being built) are
    // kept, up to kEarlyLines, and handed to that first sink.
    void write(const std::string& kindAndArgs);
    void setSink(std::function<void(double clock, const std::string& line)> sink);
    static constexpr size_t kEarlyLines = 256;
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    bool enabled() const { return static_cast<bool>(sink_); }

    // Formatting helpers shared by every trace writer.
    static std::string quote(const std::string& text);  // "..." with \" and \\ escaped
    static std::string number(double value);            // shortest decimal that reads back
    // A float is written as the shortest decimal that reads back as that float (0.9f gives "0.9").
    static std::string number(float value);
    template <class I, class = std::enable_if_t<std::is_integral<I>::value && !std::is_same<I, bool>::value>>
    static std::string number(I value) {
        return std::to_string(value);
    }
    static std::string boolean(bool value) { return value ? "true" : "false"; }
    static std::string clock(double seconds);  // three decimals

private:
    std::function<void(double, const std::string&)> sink_;
    std::function<double()> clock_;
    bool hadSink_ = false;
    std::vector<std::pair<double, std::string>> early_;
};

}  // namespace engine
