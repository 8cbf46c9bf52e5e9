/*
 * Draws the part of a sprite's picture that a percentage uncovers, as a shrunken rectangle or a
 * fan of triangles. Both shapes are worked out in fractions of the picture, y up; draw then scales
 * them by the content size for the corners and sends the same fractions through uvFor for the
 * texture, so the picture is cut off rather than squeezed. The sprite is held as a source of
 * texture, colour, opacity and flips, and is not added as a child here.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clockwise angle from straight up, in 0..2pi.
float clockwiseAngle(const Vec2& d) {
    // x and y are swapped against the usual atan2 order, which puts zero at straight up and turns
    // clockwise: (1, 0) gives pi/2, and (-1, 0) gives -pi/2, lifted to 3pi/2.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + 2 * kPi : a;
}

// Where a ray from `m` (inside the unit square) leaves the square.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
    // The nearest side hit wins, so t takes the smallest distance. Directions almost parallel to a
    // side skip it, which avoids dividing by about zero. From (0.5, 0.5) along (0, 1), t is 0.5
    // and the exit is (0.5, 1).
    float t = 1e30f;
    if (d.x > 1e-7f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
    return {clamp01(m.x + d.x * t), clamp01(m.y + d.y * t)};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* bar = new (std::nothrow) ProgressTimer();
    if (!bar) return nullptr;
    if (!bar->initWithSprite(sprite)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = RefPtr<Sprite>(sprite);
    // The size is copied now; if the sprite is resized later, setSprite has to be called again for
    // the bar to follow.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.0f, 100.0f); }

std::string ProgressTimer::describe() const { return sprite_ ? sprite_->describe() : std::string(); }

Rect ProgressTimer::getBarFraction() const {
    float alpha = percentage_ / 100.0f;
    // An axis with rate 1 is as long as the percentage says; with rate 0 it is whole.
    float w = 1 - clamp01(rate_.x) * (1 - alpha);
    // At 25 percent with rate (1, 0) and midpoint (1, 0.5), w is 0.25, h is 1, x is 0.75 and y is
    // 0: a full-height strip at the right edge that grows leftwards.
    float h = 1 - clamp01(rate_.y) * (1 - alpha);
    float x = clamp01(midpoint_.x) * (1 - w);
    float y = clamp01(midpoint_.y) * (1 - h);
    return Rect(x, y, w, h);
}

// At 25 percent around the centre the sweep is pi/2. The rim holds (0.5, 1), the corner (1, 1) at
// pi/4 and the end (1, 0.5), which makes two triangles.
std::vector<Vec2> ProgressTimer::getRadialTriangles() const {
    std::vector<Vec2> tris;
    float sweep = percentage_ / 100.0f * 2 * kPi;
    if (sweep <= 0) return tris;
    // A counter-clockwise sweep is a clockwise one in the picture mirrored left to right.
    auto mirror = [&](Vec2 p) { return reverse_ ? Vec2(1 - p.x, p.y) : p; };
    Vec2 m = mirror(Vec2(clamp01(midpoint_.x), clamp01(midpoint_.y)));
    std::vector<std::pair<float, Vec2>> rim;
    rim.push_back({0, exitPoint(m, {0, 1})});
    for (const Vec2& c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        Vec2 d = c - m;
        // A midpoint lying on a corner has no direction to it, so that corner adds no rim point.
        if (d.length() < 1e-7f) continue;
        float a = clockwiseAngle(d);
        if (a > 0 && a < sweep) rim.push_back({a, c});
    }
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Added after the sort; each corner kept has an angle below the sweep, so this point belongs
    // last.
    rim.push_back({sweep, exitPoint(m, {std::sin(sweep), std::cos(sweep)})});
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        // The fan was built in mirrored space when reversed, so each point is mirrored again to
        // return to the real picture.
        tris.push_back(mirror(m));
        tris.push_back(mirror(rim[i].second));
        tris.push_back(mirror(rim[i + 1].second));
    }
    return tris;
}

Vec2 ProgressTimer::uvFor(const Vec2& f) const {
    bool fx = sprite_ && sprite_->isFlippedX(), fy = sprite_ && sprite_->isFlippedY();
    float u = fx ? 1 - f.x : f.x;
    float v = fy ? f.y : 1 - f.y;  // texture rows run top down
    return {u, v};
}

void ProgressTimer::draw(DrawList& list, const Affine& world, float alpha) {
    if (!sprite_ || percentage_ <= 0) return;
    const Size& size = contentSize_;
    const Color3B& sc = sprite_->getColor();
    // The 127 rounds to nearest, and a full 255 leaves the other colour unchanged: (128 * 255 +
    // 127) / 255 is 128.
    auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    Quad q;
    q.texture = sprite_->getTexture();
    q.color = Color4B(mix(color_.r, sc.r), mix(color_.g, sc.g), mix(color_.b, sc.b),
                      static_cast<uint8_t>(std::clamp(alpha * sprite_->getOpacity() + 0.5f, 0.0f, 255.0f)));
    auto place = [&](const Vec2& f) { return world.apply(Vec2(f.x * size.width, f.y * size.height)); };
    if (type_ == Type::BAR) {
        Rect r = getBarFraction();
        const Vec2 f[4] = {{r.getMinX(), r.getMinY()},
                           {r.getMaxX(), r.getMinY()},
                           {r.getMaxX(), r.getMaxY()},
                           {r.getMinX(), r.getMaxY()}};
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = place(f[i]);
            q.uv[i] = uvFor(f[i]);
        }
        list.add(q);
        return;
    }
    // Each triangle of the sweep is a quad whose last two corners coincide.
    std::vector<Vec2> tris = getRadialTriangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 f[4] = {tris[i], tris[i + 1], tris[i + 2], tris[i + 2]};
        for (int k = 0; k < 4; ++k) {
            q.corners[k] = place(f[k]);
            q.uv[k] = uvFor(f[k]);
        }
        list.add(q);
    }
}

}  // namespace engine
