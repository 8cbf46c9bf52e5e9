#include "app/runner/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace harrowmere {

namespace {

using Kind = ScriptStep::Kind;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// What follows the first `count` words of a line, blanks around it removed.
std::string restAfterWords(const std::string& line, int count) {
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    return trim(line.substr(pos));
}

bool readNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool readInteger(const std::string& word, long long low, long long high, long long& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(word.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && out >= low && out <= high;
}

struct Shape {
    const char* word;
    Kind kind;
    int numbers;        // how many numbers follow the word
    const char* usage;
};

const Shape kNumberShapes[] = {
    {"wait", Kind::Wait, 1, "wait S"},
    {"tap", Kind::Tap, 2, "tap X Y"},
    {"down", Kind::Down, 2, "down X Y"},
    {"move", Kind::Move, 2, "move X Y"},
    {"up", Kind::Up, 2, "up X Y"},
    {"drag", Kind::Drag, 5, "drag X1 Y1 X2 Y2 S"},
    {"back", Kind::Back, 0, "back"},
    {"pause", Kind::Pause, 0, "pause"},
    {"resume", Kind::Resume, 0, "resume"},
    {"tree", Kind::Tree, 0, "tree"},
};

constexpr double kLongestStep = 1000000;

const char* const kNativeNoArgument[] = {"saveShareCallback", "isAdColonyAdAvailable", "AdColonyVideoShown"};

// Parses one non-blank, non-comment line; answers "" or the reason it fails.
std::string parseLine(const std::string& line, ScriptStep& step) {
    std::vector<std::string> w = words(line);
    const std::string& word = w[0];
    const int args = static_cast<int>(w.size()) - 1;

    for (const Shape& shape : kNumberShapes) {
        if (word != shape.word) continue;
        step.kind = shape.kind;
        if (args != shape.numbers) return std::string("expected \"") + shape.usage + "\"";
        for (int i = 1; i <= args; ++i) {
            double v;
            if (!readNumber(w[i], v)) return "\"" + w[i] + "\" is not a number";
            step.numbers.push_back(v);
        }
        if (shape.kind == Kind::Wait && step.numbers[0] < 0) return "a wait cannot be negative";
        if (shape.kind == Kind::Drag && step.numbers[4] < 0) return "a drag cannot last a negative time";
        // A script plays minutes, not years: a longer time is a slip of the keyboard.
        const double seconds = shape.kind == Kind::Wait ? step.numbers[0] : shape.kind == Kind::Drag ? step.numbers[4] : 0;
        if (seconds > kLongestStep) return "a wait or drag of more than 1000000 seconds is too long";
        return "";
    }
    if (word == "key") {
        step.kind = Kind::Key;
        long long code;
        if (args != 1) return "expected \"key N\"";
        if (!readInteger(w[1], -2147483647LL - 1, 2147483647LL, code)) return "\"" + w[1] + "\" is not a key code";
        step.numbers.push_back(static_cast<double>(code));
        return "";
    }
    if (word == "native") {
        step.kind = Kind::Native;
        if (args < 1) return "expected \"native NAME [ARG]\"";
        step.name = w[1];
        if (step.name == "ScaleMyView") {
            step.text = restAfterWords(line, 2);
            step.hasText = args >= 2;
            return "";
        }
        for (const char* name : kNativeNoArgument) {
            if (step.name != name) continue;
            if (args != 1) return "native " + step.name + " takes no argument";
            return "";
        }
        return "unknown native method \"" + step.name +
               "\" (saveShareCallback, isAdColonyAdAvailable, AdColonyVideoShown, ScaleMyView)";
    }
    if (word == "setting") {
        step.kind = Kind::Setting;
        if (args < 2) return "expected \"setting KEY TYPE VALUE\"";
        step.name = w[1];
        step.type = w[2];
        step.text = restAfterWords(line, 3);
        if (step.type == "string") return "";
        if (args != 3) return "expected \"setting KEY " + step.type + " VALUE\"";
        if (step.type == "bool") {
            if (step.text != "true" && step.text != "false") return "a bool is true or false";
            return "";
        }
        if (step.type == "int") {
            long long v;
            if (!readInteger(step.text, -2147483647LL - 1, 2147483647LL, v)) return "\"" + step.text + "\" is not an int";
            return "";
        }
        if (step.type == "float") {
            double v;
            if (!readNumber(step.text, v)) return "\"" + step.text + "\" is not a number";
            return "";
        }
        return "unknown type \"" + step.type + "\" (bool, int, float or string)";
    }
    if (word == "random") {
        step.kind = Kind::Random;
        if (args < 1) return "expected \"random V...\"";
        for (int i = 1; i <= args; ++i) {
            long long v;
            if (!readInteger(w[i], 0, 4294967295LL, v)) return "\"" + w[i] + "\" is not a 32-bit unsigned value";
            step.values.push_back(static_cast<uint32_t>(v));
        }
        return "";
    }
    if (word == "shot") {
        step.kind = Kind::Shot;
        if (args != 1) return "expected \"shot FILE\"";
        step.name = w[1];
        return "";
    }
    return "unknown step \"" + word + "\"";
}

}  // namespace

bool parseScript(const std::string& script, std::vector<ScriptStep>& steps, ScriptError& error) {
    steps.clear();
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = trim(raw);
        // A line of other blanks (vertical tab, form feed) has no words either.
        if (line.empty() || line[0] == '#' || words(line).empty()) continue;
        ScriptStep step;
        step.line = number;
        std::string reason = parseLine(line, step);
        if (!reason.empty()) {
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            error = {number, raw, reason};
            steps.clear();
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

std::string describeScriptError(const ScriptError& error) {
    return "script line " + std::to_string(error.line) + ": \"" + error.text + "\": " + error.reason;
}

}  // namespace harrowmere
