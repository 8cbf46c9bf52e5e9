/*
 * Carries host-shell calls to static Java methods. Each call fetches the environment for the
 * current thread, maps the class name, finds the class and then the method, and only then builds
 * its Java strings. A true answer means the method was found, even if the Java code then threw.
 */
#include "engine/jni/JniHostShell.h"

namespace engine {

JNIEnv* JniHostShell::env() const {
    JNIEnv* env = nullptr;
    if (!vm_) return nullptr;
    // An environment belongs to one thread, so it is asked for on each call and not stored. Any
    // other GetEnv error leaves env null, which callers check.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
        // Calls come from the game thread; attach it once if the engine has not.
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    }
    return env;
}

std::string JniHostShell::mapClass(const std::string& className) const {
    // An empty prefix would match every name, hence the first test. With "org/a" mapped to
    // "org/b", "org/a/Main" becomes "org/b/Main".
    if (!overrideFrom_.empty() && className.compare(0, overrideFrom_.size(), overrideFrom_) == 0)
        return overrideTo_ + className.substr(overrideFrom_.size());
    return className;
}

bool JniHostShell::callStatic(const std::string& className, const std::string& method, const std::string& signature,
                              const std::optional<std::string>& argument) {
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = e->FindClass(mapClass(className).c_str());
    if (!cls) {
        // Most JNI functions must not be called while an exception is pending, so it is cleared
        // before anything else.
        e->ExceptionClear();  // NoClassDefFoundError: the shell lacks the class
        return false;
    }
    jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        e->ExceptionClear();  // NoSuchMethodError: missing, or another signature
        e->DeleteLocalRef(cls);
        return false;
    }
    jstring text = argument ? e->NewStringUTF(argument->c_str()) : nullptr;
    // The result, if any, is dropped; an object result is a local reference to release.
    const bool returnsVoid = !signature.empty() && signature.back() == 'V';
    // "()V" ends in 'V', while an object signature such as "()Ljava/lang/String;" ends in ';'.
    if (returnsVoid) {
        if (text)
            e->CallStaticVoidMethod(cls, id, text);
        else
            e->CallStaticVoidMethod(cls, id);
    } else {
        jobject result = text ? e->CallStaticObjectMethod(cls, id, text) : e->CallStaticObjectMethod(cls, id);
        if (result) e->DeleteLocalRef(result);
    }
    if (e->ExceptionCheck()) e->ExceptionClear();  // fire and forget: the shell's failure is its own
    if (text) e->DeleteLocalRef(text);
    // On an attached native thread local references last until it detaches, so they would pile up
    // from call to call.
    e->DeleteLocalRef(cls);
    return true;
}

void JniHostShell::showAlert(const std::string& title, const std::string& message) {
    JNIEnv* e = env();
    if (!e) return;
    // The alert class goes through mapClass too, so a package override can redirect alerts along
    // with the game's calls.
    jclass cls = e->FindClass(mapClass(alertPackage_ + "/EngineActivity").c_str());
    if (!cls) {
        e->ExceptionClear();
        return;
    }
    jmethodID id = e->GetStaticMethodID(cls, "showDialog", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!id) {
        e->ExceptionClear();
        e->DeleteLocalRef(cls);
        return;
    }
    jstring t = e->NewStringUTF(title.c_str());
    jstring m = e->NewStringUTF(message.c_str());
    e->CallStaticVoidMethod(cls, id, t, m);
    if (e->ExceptionCheck()) e->ExceptionClear();
    e->DeleteLocalRef(m);
    e->DeleteLocalRef(t);
    e->DeleteLocalRef(cls);
}

}  // namespace engine
