#pragma once
// The headless runner's script: one step a line (docs/runner-format.md).
// Parsing checks every line before anything runs, so a script with a line
// that cannot be understood runs nothing at all.
//
//   std::vector<ScriptStep> steps;
//   ScriptError error;
//   if (!parseScript(text, steps, error)) puts(describeScriptError(error).c_str());

#include <cstdint>
#include <string>
#include <vector>

namespace harrowmere {

struct ScriptStep {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Back, Key, Pause, Resume, Native, Setting, Random, Shot, Tree };
    Kind kind = Kind::Wait;
    int line = 0;                  // 1-based line number in the script
    std::vector<double> numbers;   // wait S; tap/down/move/up X Y; drag X1 Y1 X2 Y2 S; key N
    std::vector<uint32_t> values;  // random V...
    std::string name;              // native NAME; setting KEY; shot FILE
    std::string type;              // setting TYPE: bool, int, float or string
    std::string text;              // native ARG; setting VALUE
    bool hasText = false;          // native: whether an ARG was given
};

struct ScriptError {
    int line = 0;
    std::string text;  // the line as written
    std::string reason;
};

// The native methods that a script (or a test) can have the host shell call;
// the parser checks names and arguments against this table, the runner calls
// through it.
enum class NativeMethod { SaveShareCallback, IsAdColonyAdAvailable, AdColonyVideoShown, ScaleMyView };
struct NativeMethodName {
    const char* name;
    NativeMethod method;
    bool takesArgument;  // the rest of the line, which may be missing
};
extern const NativeMethodName kNativeMethods[4];
const NativeMethodName* findNativeMethod(const std::string& name);  // null for an unknown name

bool parseScript(const std::string& script, std::vector<ScriptStep>& steps, ScriptError& error);
// "script line 3: \"tap 10\": tap needs X Y"
std::string describeScriptError(const ScriptError& error);

}  // namespace harrowmere
