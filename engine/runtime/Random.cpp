#include "engine/runtime/Random.h"

namespace engine {

uint32_t Random::next() {
    if (!dictated_.empty()) {
        uint32_t value = dictated_.front();
        dictated_.pop_front();
        return value;
    }
    return static_cast<uint32_t>(gen_());
}

float Random::nextFraction() {
    // Single precision on purpose: the screens divide a float by a float.
    return static_cast<float>(next()) / 4294967295.0f;
}

}  // namespace engine
