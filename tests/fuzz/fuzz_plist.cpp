// libFuzzer entry for the plist target (see tests/support/FuzzTargets.h).
#include "tests/support/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::plist(data, size);
    return 0;
}
