#pragma once
// The bridge to the Java host shell: a static method is looked up by class,
// name and signature, called with its argument (a Java string made from the
// game's text where there is one), its result dropped and what was made
// released. A method that is not found is skipped.

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {

class Trace;

class HostShellBackend {
public:
    virtual ~HostShellBackend() = default;
    // Answers false when the class or the method with that signature is missing.
    virtual bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                            const std::optional<std::string>& argument) = 0;
    virtual void showAlert(const std::string& title, const std::string& message) = 0;
};

// The recording host shell: has every method the game calls unless a test
// takes one away; every call becomes "host CLASS.METHOD ["ARG"]". Like a
// real lookup, a signature whose parameters do not fit the call (none, or
// one string) finds nothing.
class RecordingHostShell : public HostShellBackend {
public:
    explicit RecordingHostShell(Trace* trace) : trace_(trace) {}
    bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override;
    void showAlert(const std::string& title, const std::string& message) override;
    void removeMethod(const std::string& simpleClass, const std::string& method) {
        removed_.insert(simpleClass + "." + method);
    }
    void removeAll() { removeAllMethods_ = true; }
    void restoreAll() {
        removed_.clear();
        removeAllMethods_ = false;
    }

private:
    Trace* trace_;
    std::set<std::string> removed_;
    bool removeAllMethods_ = false;
};

class HostShell {
public:
    void setBackend(std::unique_ptr<HostShellBackend> backend) { backend_ = std::move(backend); }
    HostShellBackend* backend() const { return backend_.get(); }
    // className is the Java class path ("com/example/AppActivity"). Answers whether it was found.
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature);
    bool callStaticString(const std::string& className, const std::string& method, const std::string& signature,
                          const std::string& argument);
    void showAlert(const std::string& title, const std::string& message);

private:
    std::unique_ptr<HostShellBackend> backend_;
};

}  // namespace engine
