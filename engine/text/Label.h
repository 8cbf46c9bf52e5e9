#pragma once
// A text label in a system font by name. "arial" (any case) maps to the
// metrically compatible Liberation Sans; a fonts/ folder on the asset search
// path is looked at first. Its content size is the laid-out text: the given
// width wraps the text (0: no wrapping), a height of 0 follows the text.
// Drawn as one quad of the rasterised text, tinted by the text colour and the
// node colour. A font that cannot be found writes a log line and the sizes
// are estimated.

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Font;

class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    bool initWithSystemFont(const std::string& text, const std::string& font, float size, const Size& dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    size_t getLineCount() const { return layout_.lines().size(); }
    const TextLayout& getLayout() const { return layout_; }
    // The font file in use, "" when sizes are estimated.
    const std::string& getFontPath() const { return fontPath_; }
    // The rasterised text (made on first request, again after a change).
    Texture* getTexture();

    void draw(DrawList& list, const Affine& world, float alpha) override;
    const char* className() const override { return "Label"; }
    std::string describe() const override { return text_; }

    // Where a font name leads: a file on the asset path ("fonts/NAME.ttf",
    // "NAME.ttf", "NAME"), else a free system font; "" when none is found.
    static std::string resolveFontPath(const std::string& name);

protected:
    Label() = default;

private:
    void relayout();

    std::string text_, fontName_, fontPath_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_;
    Font* font_ = nullptr;  // owned by the font cache
    TextLayout layout_;
    RefPtr<Texture> texture_;
    bool textureDirty_ = true;
};

}  // namespace engine
