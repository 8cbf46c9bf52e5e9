package org.harrowmere.app;

// The analytics class.
public class AnalyticsBridge {
    public static void setTrackerWithTrackingId(String id) { Recorder.record("AnalyticsBridge.setTrackerWithTrackingId(" + id + ")"); }
    public static void sendScreen(String name) { Recorder.record("AnalyticsBridge.sendScreen(" + name + ")"); }
}
