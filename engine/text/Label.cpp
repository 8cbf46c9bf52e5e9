/*
 * Turns a text, a font name, a size and a box into a node's content size and, on demand, a
 * texture. Changes to text, font, size or box go through relayout, which measures at once and
 * marks the texture stale; the pixels wait until getTexture is next called, as draw does. Colours
 * are applied as a tint while drawing, so changing them needs neither step.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Font.h"

namespace engine {

namespace {

const char* kTag = "label";
const char* kSystemFonts = "/usr/share/fonts/truetype/liberation/";

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which bytes above 0x7f would be where char is
    // signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool fileExists(const std::string& path) {
    std::ifstream in(path);
    return in.good();
}

// Free faces with the metrics of the common system fonts.
std::string systemFontFor(const std::string& name) {
    std::string n = lower(name);
    // Runs on the lowered name, so "Arial.TTF" becomes "arial". A name that is only ".ttf" keeps
    // its four characters.
    for (const char* ext : {".ttf", ".otf"})
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ext) == 0) n.resize(n.size() - 4);
    const char* file = nullptr;
    if (n == "arial" || n == "helvetica" || n == "sans" || n == "sans-serif" || n.empty())
        file = "LiberationSans-Regular.ttf";
    else if (n == "arial bold" || n == "arial-boldmt" || n == "helvetica-bold")
        file = "LiberationSans-Bold.ttf";
    else if (n == "times new roman" || n == "times" || n == "serif")
        file = "LiberationSerif-Regular.ttf";
    else if (n == "courier new" || n == "courier" || n == "monospace")
        file = "LiberationMono-Regular.ttf";
    // An unknown name is not replaced by the sans face; the empty result leads the label to
    // estimated sizes.
    if (!file) return "";
    std::string path = std::string(kSystemFonts) + file;
    return fileExists(path) ? path : "";
}

}  // namespace

std::string Label::resolveFontPath(const std::string& name) {
    if (!name.empty()) {
        // The first hit wins. A name that already has its extension is found by the second or
        // fourth form: "Title.ttf" fails as "fonts/Title.ttf.ttf" and then matches
        // "fonts/Title.ttf".
        for (const std::string& candidate : {"fonts/" + name + ".ttf", "fonts/" + name, name + ".ttf", name}) {
            std::string path = files().fullPathForFilename(candidate);
            if (!path.empty()) return path;
        }
    }
    return systemFontFor(name);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size, const Size& dimensions,
                                   TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new (std::nothrow) Label();
    if (!label) return nullptr;
    if (!label->initWithSystemFont(text, font, size, dimensions, hAlign, vAlign)) {
        // The label is not in the autorelease pool yet, so it has to be deleted here. A missing
        // font does not lead here, since init still succeeds without one.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float size, const Size& dimensions,
                               TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontSize_ = size;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    // Text, size and dimensions must be set before this call, because it measures with them.
    setSystemFontName(font);  // lays out
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    fontName_ = font;
    fontPath_ = resolveFontPath(font);
    font_ = Font::open(fontPath_);
    if (!font_) {
        log(kTag, "font \"" + font + "\" not found: text sizes are estimated");
        // A file may exist and still be rejected by FreeType, so the path is cleared to keep ""
        // meaning estimated sizes.
        fontPath_.clear();
    }
    relayout();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    // Alignment only moves lines inside the box. Wrapping and content size stay as they are, so
    // new pixels are enough.
    textureDirty_ = true;
}

void Label::relayout() {
    layout_.layout(font_, text_, fontSize_, dimensions_.width);
    // A positive dimension is taken as given, even if the text is larger; otherwise the measured
    // size is rounded up, 41.3 to 42, so the last partial pixel has room.
    float w = dimensions_.width > 0 ? dimensions_.width : std::ceil(layout_.widestLine());
    float h = dimensions_.height > 0 ? dimensions_.height : std::ceil(layout_.textHeight());
    setContentSize(Size(w, h));
    textureDirty_ = true;
}

Texture* Label::getTexture() {
    if (!textureDirty_) return texture_.get();
    // Cleared before the work, so a null result for an empty box is also kept until the next
    // change.
    textureDirty_ = false;
    texture_.reset();
    int w = static_cast<int>(std::ceil(contentSize_.width));
    int h = static_cast<int>(std::ceil(contentSize_.height));
    if (w <= 0 || h <= 0) return nullptr;
    // Without a font there are no glyphs to draw, so a placeholder of the same size takes the
    // texture's place.
    if (!font_) {
        texture_ = Texture::createPlaceholder("label:" + text_, contentSize_);
        return texture_.get();
    }
    std::vector<uint8_t> rgba;
    layout_.rasterise(w, h, hAlign_, vAlign_, rgba);
    texture_ = Texture::createFromPixels("label:" + text_, w, h, std::move(rgba));
    return texture_.get();
}

void Label::draw(DrawList& list, const Affine& world, float alpha) {
    Texture* texture = getTexture();
    if (!texture) return;
    // Multiplies two channels on the 0 to 255 scale; adding 127 rounds to nearest, so 100 and 150
    // give 15127 / 255 = 59.
    auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    // The texture is white, so the tint alone sets the text's colour. Adding 0.5 rounds the
    // opacity: alpha 0.5 with a text alpha of 255 gives 128.
    Color4B tint(mix(color_.r, textColor_.r), mix(color_.g, textColor_.g), mix(color_.b, textColor_.b),
                 static_cast<uint8_t>(std::clamp(alpha * textColor_.a + 0.5f, 0.0f, 255.0f)));
    list.addRect(texture, Rect(0, 0, contentSize_.width, contentSize_.height), world, tint);
}

}  // namespace engine
