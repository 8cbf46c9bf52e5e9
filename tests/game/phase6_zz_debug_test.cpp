/*
 * Prints what the game logs from the Back key until 1.2 seconds later.
 */
#include "tests/game/phase6_support.h"
namespace phase6test {
TEST_F(DeepPool, ZZDebug) {
    until(3.0);
    size_t m = game.mark();
    game.back();
    game.wait(1.2);
    for (auto& l : game.grep("", m)) printf("%s\n", l.c_str());
}
}
