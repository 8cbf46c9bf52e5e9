// The native methods as the Java class AndroidJNI declares them. Only a build
// that runs inside a JVM defines HARROWMERE_WITH_JNI; the desktop and test
// builds call platform/NativeMethods.h directly. The exported names follow
// the JNI naming for the class's package (the default package here).
#if defined(HARROWMERE_WITH_JNI)

#include <jni.h>

#include <string>

#include "Classes/GameApplication.h"
#include "platform/NativeMethods.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_harrowmere_app_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    native::saveShareCallback();
}

JNIEXPORT void JNICALL Java_org_harrowmere_app_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    native::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_org_harrowmere_app_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    native::AdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_org_harrowmere_app_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr;
    native::ScaleMyView(chars);
    if (chars) env->ReleaseStringUTFChars(text, chars);
}

}  // extern "C"

#endif
