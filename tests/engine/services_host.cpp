/*
 * Checks how HostShell passes static Java calls and alerts to its backend, and when a call is
 * skipped instead. Each call gives a class path, a method name and a JNI signature; the result
 * tells whether the call was made, and the recording backend writes the calls it accepts to the
 * trace. The tests take methods away, pass signatures that do not fit, and leave out the backend
 * to reach the skipped cases.
 */
#include <gtest/gtest.h>

#include "engine/host/HostShell.h"
#include "services_support.h"

using engine::HostShell;
using engine::RecordingHostShell;
using services_test::RecordedTrace;

namespace {

// Class paths use slashes as JNI expects, while the trace and removeMethod use just the part after
// the last slash.
const std::string kActivity = "org/harrowmere/app/AppActivity";
const std::string kBridge = "org/harrowmere/app/AndroidJNI";
const std::string kAnalytics = "org/harrowmere/app/AnalyticsBridge";
// This describes a method without arguments that returns an object. callStaticVoid accepts it as
// well as "()V".
const std::string kReturnsActivity = "()Lorg/harrowmere/app/AppActivity;";
const std::string kTakesString = "(Ljava/lang/String;)V";

// The host owns the backend, and recording is a plain pointer to it for removing methods later.
// rec is declared first so that it outlives the host, whose backend holds a pointer to its trace.
struct Shell {
    RecordedTrace rec;
    HostShell host;
    RecordingHostShell* recording;
    Shell() {
        auto backend = std::make_unique<RecordingHostShell>(&rec.trace);
        // The pointer has to be taken before the move, which leaves backend empty.
        recording = backend.get();
        host.setBackend(std::move(backend));
    }
};

}  // namespace

TEST(ServicesHost, CallsAndAlertsAreRecordedUnderTheSimpleClassName) {
    Shell shell;
    EXPECT_TRUE(shell.host.callStaticVoid(kActivity, "hideMore", kReturnsActivity));
    EXPECT_TRUE(shell.host.callStaticString(kActivity, "call_multilang", kTakesString, "13"));
    EXPECT_TRUE(shell.host.callStaticVoid(kBridge, "appResumeCallback", "()V"));
    EXPECT_TRUE(shell.host.callStaticString(kAnalytics, "sendScreen", kTakesString, "Harrowmere : \"Main\" \\"));
    shell.host.showAlert("AdColony ad Available", "AdColony ad Available");
    EXPECT_EQ(shell.rec.lines, (std::vector<std::string>{
                                   "host AppActivity.hideMore",
                                   "host AppActivity.call_multilang \"13\"",
                                   "host AndroidJNI.appResumeCallback",
                                   "host AnalyticsBridge.sendScreen \"Harrowmere : \\\"Main\\\" \\\\\"",
                                   "alert \"AdColony ad Available\" \"AdColony ad Available\"",
                               }));
}

TEST(ServicesHost, RemovedMethodsAreSkippedSilently) {
    Shell shell;
    shell.recording->removeMethod("AnalyticsBridge", "sendScreen");
    EXPECT_FALSE(shell.host.callStaticString(kAnalytics, "sendScreen", kTakesString, "Harrowmere : Main"));
    // Removing one method leaves the others of the same class callable.
    EXPECT_TRUE(shell.host.callStaticString(kAnalytics, "setTrackerWithTrackingId", kTakesString, "HM-1"));
    EXPECT_EQ(shell.rec.take(), std::vector<std::string>{"host AnalyticsBridge.setTrackerWithTrackingId \"HM-1\""});

    shell.recording->removeAll();
    EXPECT_FALSE(shell.host.callStaticVoid(kActivity, "showMore", kReturnsActivity));
    EXPECT_FALSE(shell.host.callStaticVoid(kBridge, "appResumeCallback", "()V"));
    // Alerts do not go through the method lookup, so removing all methods does not silence them.
    shell.host.showAlert("t", "m");
    EXPECT_EQ(shell.rec.take(), std::vector<std::string>{"alert \"t\" \"m\""}) << "alerts are not Java methods";

    shell.recording->restoreAll();
    EXPECT_TRUE(shell.host.callStaticVoid(kActivity, "showMore", kReturnsActivity));
}

TEST(ServicesHost, ASignatureThatDoesNotFitTheCallFindsNothing) {
    Shell shell;
    // The signature has to match the arguments passed: first a string is declared but none given,
    // then one is given but not declared. The last signature lacks its parentheses.
    EXPECT_FALSE(shell.host.callStaticVoid(kBridge, "SaveImageAndroidJNI", kTakesString));
    EXPECT_FALSE(shell.host.callStaticString(kBridge, "appResumeCallback", "()V", "x"));
    EXPECT_FALSE(shell.host.callStaticVoid(kBridge, "appResumeCallback", "V"));
    EXPECT_TRUE(shell.rec.lines.empty());
}

TEST(ServicesHost, WithoutABackendEveryCallIsSkipped) {
    HostShell host;
    EXPECT_FALSE(host.callStaticVoid(kActivity, "showMore", kReturnsActivity));
    EXPECT_FALSE(host.callStaticString(kActivity, "call_multilang", kTakesString, "13"));
    // An alert has no result to check, so the test just requires that it returns without a
    // backend.
    host.showAlert("t", "m");
}
