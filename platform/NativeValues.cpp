/*
 * Holds the single definition of each shared value, starting unshared at full height.
 */
#include "platform/NativeValues.h"

bool isShare = false;
bool isSharePending = false;
float ScalePixels = 100;
