/*
 * Collects the quads of a frame, hands out the renderer for offscreen pictures and writes pixels
 * to PNG. Scene nodes append to a list while buildDrawList walks them, and whoever asked for the
 * list passes it to a renderer. The renderer and its setup function are globals of this unit, with
 * the setup running lazily on a request that finds no renderer.
 */
#include "engine/render/DrawList.h"

#include <png.h>
#include <cstdio>
#include <utility>

#include "engine/scene/Node.h"

namespace engine {

namespace {
Renderer* gOffscreen = nullptr;
std::function<void()> gOffscreenSetup;
bool gSettingUp = false;
}  // namespace

void setOffscreenRenderer(Renderer* renderer) { gOffscreen = renderer; }
void setOffscreenSetup(std::function<void()> setup) { gOffscreenSetup = std::move(setup); }

Renderer* offscreenRenderer() {
    // A setup that asks for the renderer itself gets what is installed so far.
    if (!gOffscreen && gOffscreenSetup && !gSettingUp) {
        // The setup may call offscreenRenderer itself; this flag makes that inner call return at
        // once instead of starting the setup again without end.
        gSettingUp = true;
        gOffscreenSetup();
        gSettingUp = false;
    }
    // Still null when there is no setup or it installed nothing, so callers must check. In that
    // case the next request runs the setup again.
    return gOffscreen;
}

void DrawList::addRect(Texture* texture, const Rect& rect, const Affine& world, const Color4B& color, bool flipX,
                       bool flipY) {
    Quad q;
    q.texture = texture;
    q.corners[0] = world.apply(Vec2(rect.getMinX(), rect.getMinY()));
    q.corners[1] = world.apply(Vec2(rect.getMaxX(), rect.getMinY()));
    q.corners[2] = world.apply(Vec2(rect.getMaxX(), rect.getMaxY()));
    q.corners[3] = world.apply(Vec2(rect.getMinX(), rect.getMaxY()));
    // v runs down the picture: the bottom-left corner shows the picture's last row.
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    // Flips exchange texture coordinates and leave the corners in place: with flipX the
    // bottom-left corner gets u = 1, the picture's right edge.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vBottom, vTop);
    q.uv[0] = Vec2(u0, vBottom);
    q.uv[1] = Vec2(u1, vBottom);
    q.uv[2] = Vec2(u1, vTop);
    q.uv[3] = Vec2(u0, vTop);
    q.color = color;
    quads_.push_back(q);
}

void buildDrawList(Node* root, DrawList& list) { buildDrawList(root, Affine(), list); }

void buildDrawList(Node* root, const Affine& parentWorld, DrawList& list) {
    if (root) root->visit(list, parentWorld);
}

bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // A 2x2 picture needs 16 bytes; a longer buffer passes and its tail is ignored. Widening width
    // first keeps the product out of int arithmetic.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        if (png) png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    // Declared ahead of setjmp, so the buffer exists when libpng jumps back and is freed by the
    // error return.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // libpng reports errors by jumping back to this point with a nonzero value, so every later
    // libpng failure ends in this cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // Screenshots carry no alpha channel.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            // Pixels are four bytes apart in the source and three in the row: pixel 2 is read from
            // byte 8 and written at byte 6, dropping alpha.
            row[static_cast<size_t>(x) * 3 + 0] = src[x * 4 + 0];
            row[static_cast<size_t>(x) * 3 + 1] = src[x * 4 + 1];
            row[static_cast<size_t>(x) * 3 + 2] = src[x * 4 + 2];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a write that fails this late still turns the result into
    // false.
    return std::fclose(file) == 0;
}

}  // namespace engine
