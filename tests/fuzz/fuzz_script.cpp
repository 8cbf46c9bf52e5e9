// libFuzzer entry for the script target (see tests/support/FuzzTargets.h).
#include "tests/support/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::script(data, size);
    return 0;
}
