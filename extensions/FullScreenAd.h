#pragma once
// Asks the host shell for a full-screen (interstitial) advertisement.
// Fire and forget: the shell decides whether one shows.
void requestFullScreenAd();
