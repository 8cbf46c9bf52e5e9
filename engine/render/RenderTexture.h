#pragma once
// An offscreen picture that a subtree is drawn into, at once, inside the call
// that asks for it (no frame is shown meanwhile). Region (0, 0)-(width,
// height) of the window's design space lands on the picture one unit to a
// pixel; the result reads back upright and saves as a PNG without alpha.
// Drawing uses the installed offscreen renderer (set up on this first ask
// where a setup is given, as the headless runner gives one); with none the
// picture stays transparent black.
//
//   rt->begin(); rt->drawNode(layer); rt->end(); rt->saveToFile(path);
//
// As a node it shows its latest picture, centred on its position.

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }

    // Starts a capture: forgets what was queued before.
    void begin();
    // Queues a node and its visible descendants, placed as they stand in the
    // window (its parents' transforms included).
    void drawNode(Node* node);
    // Draws what was queued into the picture now.
    void end();

    // The picture as RGBA rows, top row first.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // Saves the picture as a PNG without an alpha channel.
    bool saveToFile(const std::string& fullPath) const;
    // The picture as an engine texture (made again after each capture).
    Texture* getTexture();

    const char* className() const override { return "RenderTexture"; }
    void draw(DrawList& list, const Affine& world, float alpha) override;

protected:
    RenderTexture() = default;

private:
    int width_ = 0, height_ = 0;
    DrawList queued_;
    std::vector<uint8_t> pixels_;
    RefPtr<Texture> texture_;
};

}  // namespace engine
