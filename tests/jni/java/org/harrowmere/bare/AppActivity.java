package org.harrowmere.bare;

// A shell that has the classes but none of the methods the game calls.
public class AppActivity {
}
