package org.harrowmere.bare;

// Methods of the right names with other signatures: the lookups must fail.
public class AnalyticsBridge {
    public static void setTrackerWithTrackingId(int id) {}
    public static int sendScreen(String name) { return 0; }
}
