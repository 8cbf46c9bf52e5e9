// libFuzzer entry for the settings target (see tests/support/FuzzTargets.h).
#include "tests/support/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::settings(data, size);
    return 0;
}
