// libFuzzer entry for the catalogue target (see tests/support/FuzzTargets.h).
#include "tests/support/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::catalogue(data, size);
    return 0;
}
