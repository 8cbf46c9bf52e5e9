// The native methods as the Java class AndroidJNI declares them, exported under
// the JNI names for the host shell's package (HARROWMERE_JNI_MANGLED_PACKAGE is
// the package path mangled as JNI names it: "org/harrowmere/app" gives
// org_harrowmere_app). Only a build that runs inside a JVM compiles this file
// with HARROWMERE_WITH_JNI; the desktop and headless faces call
// platform/NativeMethods.h directly.
#if defined(HARROWMERE_WITH_JNI)

#include <jni.h>

#include "platform/NativeMethods.h"

#ifndef HARROWMERE_JNI_MANGLED_PACKAGE
#define HARROWMERE_JNI_MANGLED_PACKAGE org_harrowmere_app
#endif
#define HM_JNI_CAT3(a, b, c) a##b##c
#define HM_JNI_NAME3(a, b, c) HM_JNI_CAT3(a, b, c)
#define ANDROID_JNI(method) HM_JNI_NAME3(Java_, HARROWMERE_JNI_MANGLED_PACKAGE, _AndroidJNI_##method)

extern "C" {

JNIEXPORT void JNICALL ANDROID_JNI(saveShareCallback)(JNIEnv*, jclass) { native::saveShareCallback(); }

JNIEXPORT void JNICALL ANDROID_JNI(isAdColonyAdAvailable)(JNIEnv*, jclass) { native::isAdColonyAdAvailable(); }

JNIEXPORT void JNICALL ANDROID_JNI(AdColonyVideoShown)(JNIEnv*, jclass) { native::AdColonyVideoShown(); }

JNIEXPORT void JNICALL ANDROID_JNI(ScaleMyView)(JNIEnv* env, jclass, jstring text) {
    const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr;
    native::ScaleMyView(chars);
    if (chars) env->ReleaseStringUTFChars(text, chars);
}

}  // extern "C"

#endif
