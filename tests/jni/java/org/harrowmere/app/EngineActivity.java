package org.harrowmere.app;

// The engine's activity as the app extends it.
public class EngineActivity {
    public static void showInterstitialAd() { Recorder.record("EngineActivity.showInterstitialAd()"); }
    public static void showDialog(String title, String message) {
        Recorder.record("EngineActivity.showDialog(" + title + "," + message + ")");
    }
}
