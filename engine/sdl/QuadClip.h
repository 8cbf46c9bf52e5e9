#pragma once
// Cutting quads down to the target before SDL sees them. SDL's software
// renderer scales a copy that reaches past the target into a temporary
// picture of the whole copy's size, and rasterises triangles over their whole
// bounds; cut first, a frame costs what it shows, whatever a picture's scale.

#include <SDL.h>

namespace engine::sdl {

// A point of a polygon: where it lands (target pixels) and what it samples.
struct ClipVertex {
    SDL_FPoint position;
    SDL_FPoint uv;
};

// Clips a convex polygon to the rectangle [0, width] x [0, height], texture
// coordinates carried along linearly, so what is left draws exactly the same
// pixels. Answers the number of vertices written to `out` (0 to 8 for a quad).
constexpr int kMostClippedVertices = 12;
int clipPolygon(const ClipVertex* in, int count, float width, float height, ClipVertex (&out)[kMostClippedVertices]);

// One piece of an upright copy along one axis: whole texels of the source
// and the target pixels they cover.
struct CopySpan {
    int src = 0, srcLength = 0;
    int dst = 0, dstLength = 0;
};

// Cuts a copy of source texels [src0, src0 + srcLength) onto target pixels
// [dst0, dst0 + dstLength) (mirrored when `flipped`) to the pixels [0, limit).
// The texels seen whole keep their place; a texel cut by the edge becomes its
// own piece stretched over what shows of it. Answers the pieces (0 to 3).
int clipCopySpan(int src0, int srcLength, float dst0, float dstLength, bool flipped, int limit, CopySpan (&out)[3]);

}  // namespace engine::sdl
