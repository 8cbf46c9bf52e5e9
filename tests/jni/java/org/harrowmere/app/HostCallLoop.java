package org.harrowmere.app;

// Runs many game-to-shell calls inside one native frame, where -Xcheck:jni
// warns as soon as leaked local references pass the frame's capacity.
public class HostCallLoop {
    public static native void run(int times);
}
