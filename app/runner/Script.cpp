/*
 * Turns script text into a list of steps, or into one error for the first line that cannot be
 * understood. parseScript cuts the text into lines and skips blanks and comments, then parseLine
 * looks up the first word in kWords. A table row either gives a count of numbers for readNumbers
 * to read or names a reader of its own. These readers fill the step in place and answer with a
 * reason, where an empty string means success. Nothing is run here; the caller gets the steps in
 * script order.
 */
#include "app/runner/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace harrowmere {

namespace {

using Kind = ScriptStep::Kind;

// The carriage return counts as a blank, so files with Windows line ends parse the same. The
// newline is missing from the set because getline has already removed it.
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
    // Works on the line itself rather than on its cut words, so blanks inside the rest survive:
    // for "setting title string a  b" and a count of 3 the answer is "a  b" with both blanks. A
    // line that ends within or right after the counted words gives "".
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    return trim(line.substr(pos));
}

// The whole word must be a number: "1.5" reads, "1.5s" fails because end stops at the s. strtod
// also accepts "inf" and "nan", which isfinite refuses, and errno catches overflow such as
// "1e999". After a failure out may still have been changed.
bool readNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// Both bounds are inclusive. strtoll clamps a value too large for long long, so errno is needed to
// tell that apart from a real number at the limit.
bool readInteger(const std::string& word, long long low, long long high, long long& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(word.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && out >= low && out <= high;
}

// A line cut into words; `args` counts the words after the first.
struct Line {
    // A reference, not a copy: a Line must not outlive the string it was cut from.
    const std::string& text;
    std::vector<std::string> w;
    int args;
};

// A script word, what it makes, and how the rest of its line is read: a fixed
// count of numbers (`usage` says which), or a reader of its own.
struct Word {
    const char* word;
    Kind kind;
    int numbers;
    const char* usage;
    // Null for a word that takes just numbers. When it is set, numbers and usage are not
    // consulted.
    std::string (*read)(const Line&, ScriptStep&);
};

// Exactly this many seconds still passes. The message in checkTime spells the figure out, so the
// two must change together.
constexpr double kLongestStep = 1000000;

// Indexes numbers directly, so it may run only after the count has been checked and the numbers
// stored, as readNumbers does. Kinds other than wait and drag count as 0 seconds and pass.
std::string checkTime(const ScriptStep& step) {
    if (step.kind == Kind::Wait && step.numbers[0] < 0) return "a wait cannot be negative";
    if (step.kind == Kind::Drag && step.numbers[4] < 0) return "a drag cannot last a negative time";
    // A script plays minutes, not years: a longer time is a slip of the keyboard.
    const double seconds = step.kind == Kind::Wait ? step.numbers[0] : step.kind == Kind::Drag ? step.numbers[4] : 0;
    if (seconds > kLongestStep) return "a wait or drag of more than 1000000 seconds is too long";
    return "";
}

std::string readNumbers(const Line& line, const Word& word, ScriptStep& step) {
    // The count must match exactly: "tap 10" has one argument against two and answers with the
    // usage "tap X Y".
    if (line.args != word.numbers) return std::string("expected \"") + word.usage + "\"";
    for (int i = 1; i <= line.args; ++i) {
        double v;
        if (!readNumber(line.w[i], v)) return "\"" + line.w[i] + "\" is not a number";
        step.numbers.push_back(v);
    }
    return checkTime(step);
}

std::string readKey(const Line& line, ScriptStep& step) {
    long long code;
    if (line.args != 1) return "expected \"key N\"";
    // The bounds are those of a 32-bit int, which a double holds exactly, so storing the code in
    // numbers loses nothing.
    if (!readInteger(line.w[1], -2147483647LL - 1, 2147483647LL, code))
        return "\"" + line.w[1] + "\" is not a key code";
    step.numbers.push_back(static_cast<double>(code));
    return "";
}

std::string readNative(const Line& line, ScriptStep& step) {
    if (line.args < 1) return "expected \"native NAME [ARG]\"";
    step.name = line.w[1];
    const NativeMethodName* method = findNativeMethod(step.name);
    if (!method) {
        std::string known;
        for (const NativeMethodName& m : kNativeMethods) known += std::string(known.empty() ? "" : ", ") + m.name;
        return "unknown native method \"" + step.name + "\" (" + known + ")";
    }
    if (method->takesArgument) {
        // The argument keeps its inner blanks. hasText tells a missing argument from a given one,
        // since text is empty when it is missing.
        step.text = restAfterWords(line.text, 2);
        step.hasText = line.args >= 2;
        return "";
    }
    if (line.args != 1) return "native " + step.name + " takes no argument";
    return "";
}

// Whether a setting's value reads as its type; "" or the reason it does not.
std::string checkSettingValue(const std::string& type, const std::string& value) {
    if (type == "bool") return value == "true" || value == "false" ? "" : "a bool is true or false";
    if (type == "int") {
        long long v;
        return readInteger(value, -2147483647LL - 1, 2147483647LL, v) ? "" : "\"" + value + "\" is not an int";
    }
    if (type == "float") {
        double v;
        return readNumber(value, v) ? "" : "\"" + value + "\" is not a number";
    }
    return "unknown type \"" + type + "\" (bool, int, float or string)";
}

std::string readSetting(const Line& line, ScriptStep& step) {
    // Two arguments are enough at this point because a string may be empty: "setting name string"
    // stores "". The other types need exactly three, which is checked once the type is known.
    if (line.args < 2) return "expected \"setting KEY TYPE VALUE\"";
    step.name = line.w[1];
    step.type = line.w[2];
    step.text = restAfterWords(line.text, 3);
    if (step.type == "string") return "";  // the rest of the line, blanks and all
    if (line.args != 3) return "expected \"setting KEY " + step.type + " VALUE\"";
    return checkSettingValue(step.type, step.text);
}

std::string readRandom(const Line& line, ScriptStep& step) {
    if (line.args < 1) return "expected \"random V...\"";
    for (int i = 1; i <= line.args; ++i) {
        long long v;
        // The bounds match uint32_t, so the cast below cannot cut a value short.
        if (!readInteger(line.w[i], 0, 4294967295LL, v)) return "\"" + line.w[i] + "\" is not a 32-bit unsigned value";
        step.values.push_back(static_cast<uint32_t>(v));
    }
    return "";
}

std::string readShot(const Line& line, ScriptStep& step) {
    if (line.args != 1) return "expected \"shot FILE\"";
    step.name = line.w[1];
    return "";
}

const Word kWords[] = {
    {"wait", Kind::Wait, 1, "wait S", nullptr},
    {"tap", Kind::Tap, 2, "tap X Y", nullptr},
    {"down", Kind::Down, 2, "down X Y", nullptr},
    {"move", Kind::Move, 2, "move X Y", nullptr},
    {"up", Kind::Up, 2, "up X Y", nullptr},
    {"drag", Kind::Drag, 5, "drag X1 Y1 X2 Y2 S", nullptr},
    {"back", Kind::Back, 0, "back", nullptr},
    {"pause", Kind::Pause, 0, "pause", nullptr},
    {"resume", Kind::Resume, 0, "resume", nullptr},
    {"tree", Kind::Tree, 0, "tree", nullptr},
    {"key", Kind::Key, 0, nullptr, readKey},
    {"native", Kind::Native, 0, nullptr, readNative},
    {"setting", Kind::Setting, 0, nullptr, readSetting},
    {"random", Kind::Random, 0, nullptr, readRandom},
    {"shot", Kind::Shot, 0, nullptr, readShot},
};

// Parses one non-blank, non-comment line; answers "" or the reason it fails.
std::string parseLine(const std::string& text, ScriptStep& step) {
    // Needs at least one word, since w[0] is read without a check; parseScript skips lines that
    // have none.
    Line line{text, words(text), 0};
    line.args = static_cast<int>(line.w.size()) - 1;
    for (const Word& word : kWords) {
        if (line.w[0] != word.word) continue;
        step.kind = word.kind;
        return word.read ? word.read(line, step) : readNumbers(line, word, step);
    }
    return "unknown step \"" + line.w[0] + "\"";
}

}  // namespace

// The size is also fixed in the header's declaration, so a new row means changing both.
const NativeMethodName kNativeMethods[4] = {
    {"saveShareCallback", NativeMethod::SaveShareCallback, false},
    {"isAdColonyAdAvailable", NativeMethod::IsAdColonyAdAvailable, false},
    {"AdColonyVideoShown", NativeMethod::AdColonyVideoShown, false},
    {"ScaleMyView", NativeMethod::ScaleMyView, true},
};

// Names match exactly, case included. The pointer leads into the static table, so it stays valid
// and must not be freed.
const NativeMethodName* findNativeMethod(const std::string& name) {
    for (const NativeMethodName& method : kNativeMethods)
        if (name == method.name) return &method;
    return nullptr;
}

bool parseScript(const std::string& script, std::vector<ScriptStep>& steps, ScriptError& error) {
    steps.clear();
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Skipped lines are counted too, so the number agrees with what a text editor shows.
        ++number;
        std::string line = trim(raw);
        // A line of other blanks (vertical tab, form feed) has no words either.
        if (line.empty() || line[0] == '#' || words(line).empty()) continue;
        ScriptStep step;
        step.line = number;
        std::string reason = parseLine(line, step);
        if (!reason.empty()) {
            // The error quotes the line untrimmed, apart from a final carriage return, which would
            // garble a terminal.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            error = {number, raw, reason};
            // Drops the steps already parsed, so that a caller cannot run half a script.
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
