package org.harrowmere.app;

// The bridge class: what the game calls, and the native methods the shell calls back.
public class AndroidJNI {
    public static void SaveImageAndroidJNI(String file) { Recorder.record("AndroidJNI.SaveImageAndroidJNI(" + file + ")"); }
    public static void taskbarRemoveCallback() { Recorder.record("AndroidJNI.taskbarRemoveCallback()"); }
    public static void appResumeCallback() { Recorder.record("AndroidJNI.appResumeCallback()"); }

    public static native void saveShareCallback();
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void ScaleMyView(String n);

    // Loads the library that exports the native methods (its path from a system property).
    public static void load() { System.load(System.getProperty("harrowmere.jni.library")); }
}
