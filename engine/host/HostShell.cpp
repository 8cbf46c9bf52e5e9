/*
 * Passes the game's static Java calls and alerts to whichever backend is installed, and supplies a
 * backend that writes them to a trace instead. The two forwarding methods differ only in the
 * optional argument, so both kinds of call meet in one callStatic. With no backend set, calls
 * answer false and alerts are dropped.
 */
#include "engine/host/HostShell.h"

#include "engine/runtime/Trace.h"

namespace engine {

namespace {

// "org/harrowmere/app/AppActivity" -> "AppActivity" (dots are taken as separators too).
std::string simpleClassName(const std::string& className) {
    size_t cut = className.find_last_of("/.");
    return cut == std::string::npos ? className : className.substr(cut + 1);
}

// A real lookup fails when the signature's parameters do not match what is passed;
// the calls the game makes take either nothing or one string.
bool signatureFits(const std::string& signature, bool hasArgument) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t close = signature.find(')');
    // A ')' in last place leaves no return type, so "()" is refused while "()V" passes.
    if (close == std::string::npos || close + 1 == signature.size()) return false;
    // For "(Ljava/lang/String;)V" close is 19, so the 18 characters between the brackets are
    // compared.
    std::string params = signature.substr(1, close - 1);
    return hasArgument ? params == "Ljava/lang/String;" : params.empty();
}

}  // namespace

bool RecordingHostShell::callStatic(const std::string& className, const std::string& method,
                                    const std::string& signature, const std::optional<std::string>& argument) {
    const std::string name = simpleClassName(className) + "." + method;
    // The name must have the same form as the key removeMethod stores, simple class, dot, method;
    // the package plays no part in a removal. Refused calls leave no trace line.
    if (removeAllMethods_ || removed_.count(name) || !signatureFits(signature, argument.has_value())) return false;
    if (trace_) trace_->write("host " + name + (argument ? " " + Trace::quote(*argument) : std::string()));
    return true;
}

void RecordingHostShell::showAlert(const std::string& title, const std::string& message) {
    if (trace_) trace_->write("alert " + Trace::quote(title) + " " + Trace::quote(message));
}

bool HostShell::callStaticVoid(const std::string& className, const std::string& method, const std::string& signature) {
    return backend_ && backend_->callStatic(className, method, signature, std::nullopt);
}

bool HostShell::callStaticString(const std::string& className, const std::string& method, const std::string& signature,
                                 const std::string& argument) {
    return backend_ && backend_->callStatic(className, method, signature, argument);
}

void HostShell::showAlert(const std::string& title, const std::string& message) {
    if (backend_) backend_->showAlert(title, message);
}

}  // namespace engine
