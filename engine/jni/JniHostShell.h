#pragma once
// The host-shell bridge over the Java Native Interface: what a phone build
// uses. A static method is looked up by class, name and signature; a missing
// class or method is skipped with no Java exception left pending; every local
// reference the call makes is released before it returns.

#include <jni.h>

#include <functional>
#include <string>

#include "engine/host/HostShell.h"

namespace engine {

class JniHostShell : public HostShellBackend {
public:
    explicit JniHostShell(JavaVM* vm) : vm_(vm) {}

    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override;
    // The engine's own alert: EngineActivity.showDialog(String, String) in the same package.
    void showAlert(const std::string& title, const std::string& message) override;

    // Calls for classes under `from` go to `to` instead (a test points the game at
    // a shell that lacks methods without a second virtual machine).
    void setPackageOverride(const std::string& from, const std::string& to) {
        overrideFrom_ = from;
        overrideTo_ = to;
    }
    // The package whose EngineActivity shows alerts ("org/harrowmere/app").
    void setAlertPackage(const std::string& package) { alertPackage_ = package; }

private:
    JNIEnv* env() const;
    std::string mapClass(const std::string& className) const;

    JavaVM* vm_;
    std::string overrideFrom_, overrideTo_;
    std::string alertPackage_ = "org/harrowmere/app";
};

}  // namespace engine
