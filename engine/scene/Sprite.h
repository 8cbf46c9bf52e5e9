#pragma once
// A node that shows a picture. Its content size is its picture's size;
// giving it another picture also gives it that picture's size.

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();                         // no picture, size 0
    static Sprite* create(const std::string& file);  // placeholder when the file is missing
    static Sprite* createWithTexture(Texture* texture);
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    ~Sprite() override;

    // Switches the picture (and the content size) to that file.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    const std::string& getPictureName() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    const char* className() const override { return "Sprite"; }
    std::string describe() const override;
    void draw(DrawList& list, const Affine& world, float alpha) override;

protected:
    Sprite() = default;
    RefPtr<Texture> texture_;
    bool flippedX_ = false, flippedY_ = false;
};

}  // namespace engine
