#pragma once
// The game's one 32-bit random source: a fixed default seed (the same
// sequence every run), values a test can dictate, then on as before.

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 1;
    void seed(uint32_t s) { gen_.seed(s); }
    uint32_t next();
    void dictate(uint32_t value) { dictated_.push_back(value); }
    // r in 0..1 as the screens compute it: float(value) / 4294967295 in single precision.
    float nextFraction();

private:
    std::mt19937 gen_{kDefaultSeed};
    std::deque<uint32_t> dictated_;
};

}  // namespace engine
