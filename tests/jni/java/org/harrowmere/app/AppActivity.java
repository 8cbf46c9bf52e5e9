package org.harrowmere.app;

// The app's main activity as the game sees it: promotion, home-screen and language notices.
public class AppActivity {
    private static final AppActivity instance = new AppActivity();

    public static AppActivity showMore() { Recorder.record("AppActivity.showMore()"); return instance; }
    public static AppActivity hideMore() { Recorder.record("AppActivity.hideMore()"); return instance; }
    public static AppActivity mainScreenTrue() { Recorder.record("AppActivity.mainScreenTrue()"); return instance; }
    public static AppActivity mainScreenFalse() { Recorder.record("AppActivity.mainScreenFalse()"); return instance; }
    public static AppActivity getInstance() { Recorder.record("AppActivity.getInstance()"); return instance; }
    public static void call_multilang(String code) { Recorder.record("AppActivity.call_multilang(" + code + ")"); }
}
