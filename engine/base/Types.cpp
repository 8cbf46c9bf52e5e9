/*
 * Maps a rectangle through an affine transform by moving its four corners and returning the
 * smallest upright box around them.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMaxX(), r.getMaxY()}), apply({r.getMinX(), r.getMaxY()})};
    // A quarter turn (a 0, b 1, c -1, d 0) takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
