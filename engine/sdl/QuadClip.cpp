#include "engine/sdl/QuadClip.h"

#include <cmath>

namespace engine::sdl {

namespace {

// One edge of the target: keeps the side where `inside` is non-negative.
template <class Distance>
int clipAgainst(const ClipVertex* in, int count, ClipVertex* out, Distance inside) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        const float da = inside(a.position), db = inside(b.position);
        if (da >= 0) out[n++] = a;
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out[n++] = {
                {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
        }
    }
    return n;
}

// Texel positions this close to a whole number are taken as it.
float snap(float t) {
    const float r = std::round(t);
    return std::fabs(t - r) < 1e-3f ? r : t;
}

}  // namespace

int clipPolygon(const ClipVertex* in, int count, float width, float height, ClipVertex (&out)[kMostClippedVertices]) {
    if (count < 3 || count > 4) return 0;
    ClipVertex a[kMostClippedVertices], b[kMostClippedVertices];
    for (int i = 0; i < count; ++i) a[i] = in[i];
    int n = count;
    n = clipAgainst(a, n, b, [](SDL_FPoint p) { return p.x; });
    n = clipAgainst(b, n, a, [width](SDL_FPoint p) { return width - p.x; });
    n = clipAgainst(a, n, b, [](SDL_FPoint p) { return p.y; });
    n = clipAgainst(b, n, out, [height](SDL_FPoint p) { return height - p.y; });
    return n < 3 ? 0 : n;
}

int clipCopySpan(int src0, int srcLength, float dst0, float dstLength, bool flipped, int limit, CopySpan (&out)[3]) {
    if (srcLength <= 0 || !(dstLength > 0) || limit <= 0) return 0;
    const float dst1 = dst0 + dstLength;
    // A mirrored copy is worked out unmirrored, on the target mirrored about the copy.
    auto mirror = [&](float x) { return flipped ? dst0 + dst1 - x : x; };
    float lo = mirror(0), hi = mirror(static_cast<float>(limit));
    if (lo > hi) std::swap(lo, hi);
    const float v0 = std::fmax(dst0, lo), v1 = std::fmin(dst1, hi);
    if (!(v1 > v0)) return 0;

    const float perTexel = dstLength / static_cast<float>(srcLength);
    auto texelAt = [&](float x) { return snap(static_cast<float>(src0) + (x - dst0) / perTexel); };
    auto placeOf = [&](float t) { return dst0 + (t - static_cast<float>(src0)) * perTexel; };
    const float a = texelAt(v0), b = texelAt(v1);
    // Piece boundaries in texels: where the view starts, the first and last
    // whole texel edges inside it, where it ends.
    float cuts[4];
    int n = 0;
    cuts[n++] = a;
    if (std::ceil(a) > a && std::ceil(a) < b) cuts[n++] = std::ceil(a);
    if (std::floor(b) > cuts[n - 1] && std::floor(b) < b) cuts[n++] = std::floor(b);
    cuts[n++] = b;

    int pieces = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const float t0 = cuts[i], t1 = cuts[i + 1];
        const float x0 = i == 0 ? v0 : placeOf(t0), x1 = i + 2 == n ? v1 : placeOf(t1);
        float m0 = mirror(x0), m1 = mirror(x1);
        if (m0 > m1) std::swap(m0, m1);
        const int p0 = static_cast<int>(std::lround(m0)), p1 = static_cast<int>(std::lround(m1));
        if (p1 <= p0) continue;  // less than half a pixel shows
        CopySpan& s = out[pieces++];
        s.src = static_cast<int>(std::floor(t0));
        s.srcLength = static_cast<int>(std::ceil(t1)) - s.src;
        s.dst = p0 < 0 ? 0 : p0;
        s.dstLength = (p1 > limit ? limit : p1) - s.dst;
        if (s.srcLength <= 0 || s.dstLength <= 0) --pieces;
    }
    return pieces;
}

}  // namespace engine::sdl
