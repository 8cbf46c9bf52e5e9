#pragma once
// A progress bar over a sprite's picture: it shows the part of the picture
// that a bar (or a clockwise sweep) of its parameters shows at its
// percentage. Bar: `barChangeRate` says which axes grow with the percentage
// (1) and which stay whole (0); `midpoint` says where growth starts, as a
// fraction of the picture (y up: (1, 1) grows out of the top-right corner).
// Radial: a sweep clockwise from twelve o'clock around the midpoint.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);  // kept by the bar; takes its content size
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { rate_ = rate; }
    const Vec2& getBarChangeRate() const { return rate_; }
    void setPercentage(float percent) override;  // clamped to 0..100
    float getPercentage() const override { return percentage_; }
    // Radial only: sweep counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // Bar: the shown part of the picture as fractions of its size (y up).
    Rect getBarFraction() const;
    // Radial: the shown part as a fan of triangles around the midpoint, in
    // fractions of the picture; each triangle is three points.
    std::vector<Vec2> getRadialTriangles() const;

    void draw(DrawList& list, const Affine& world, float alpha) override;
    const char* className() const override { return "ProgressTimer"; }
    std::string describe() const override;

protected:
    ProgressTimer() = default;

private:
    Vec2 uvFor(const Vec2& fraction) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::BAR;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace engine
