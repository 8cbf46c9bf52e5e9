#pragma once
// The native methods the host shell calls into the game (on the game thread).
// The JNI exports wrap these; the runner and tests call them directly.

#include <string>

namespace native {
void saveShareCallback();
void isAdColonyAdAvailable();
void AdColonyVideoShown();
// `text` may be null (read as empty). Read as strtol does, saturating;
// a negative number is read as 0, so the scene is never flipped or flattened.
void ScaleMyView(const char* text);
// The number ScaleMyView reads from its text (for tests).
long readViewScaleNumber(const char* text);
}  // namespace native
