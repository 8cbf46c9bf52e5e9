package org.harrowmere.app;

import java.util.ArrayList;
import java.util.List;

// Every call the game makes into this test shell, as "Class.method(arg)".
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();

    static synchronized void record(String call) { calls.add(call); }

    public static synchronized String[] drain() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}
