/*
 * Paints a bordered, coloured box carrying a picture's name, as an SDL surface. The colours come
 * from a hash of the name, so the same name looks the same on every run. To place the text, paint
 * goes through the font sizes from large to small, wrapping the name anew for each, and keeps the
 * first that fits. Fonts are found and opened on first need and held until the destructor; without
 * one the box is still painted, just unnamed.
 */
#include "engine/sdl/SdlPlaceholderPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine::sdl {

namespace {

// Largest first, because paint stops at the first size that fits; the position here is also the
// index into fonts_.
constexpr int kFontPixels[] = {14, 11, 8};
constexpr int kBorder = 2;
constexpr int kMaxSide = 4096;

const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/TTF/LiberationSans-Regular.ttf",
};

uint32_t hashName(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Expects a hue from 0 up to 360 and the other two in 0..1. The hue picks one of six 60-degree
// sectors, and m lifts all three channels to reach the wanted brightness. Hue 120 with 0.28 and
// 0.96 gives c 0.2688, x 0 and m 0.6912, which is (176, 245, 176).
Color3B fromHsv(float hue, float sat, float val) {
    float c = val * sat;
    float hp = hue / 60.0f;
    float x = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c;
        g = x;
    } else if (hp < 2) {
        r = x;
        g = c;
    } else if (hp < 3) {
        g = c;
        b = x;
    } else if (hp < 4) {
        g = x;
        b = c;
    } else if (hp < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    float m = val - c;
    auto to8 = [m](float v) { return static_cast<uint8_t>(std::clamp((v + m) * 255.0f + 0.5f, 0.0f, 255.0f)); };
    return {to8(r), to8(g), to8(b)};
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Picture names rarely have spaces, so lines may also break after '_', '-'
// and '.', and a piece too long for a line is cut between characters.
std::string wrapName(TTF_Font* font, const std::string& name, int room) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : name) {
        // The separator stays at the end of its piece, so "big_red.png" becomes "big_", "red." and
        // "png", and a break leaves the mark on the upper line.
        piece += c;
        if (c == ' ' || c == '_' || c == '-' || c == '.') {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(piece);

    std::string out, line;
    auto endLine = [&] {
        if (line.empty()) return;
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    for (const std::string& p : pieces) {
        if (textWidth(font, line + p) <= room) {
            line += p;
            continue;
        }
        endLine();
        // The piece did not fit behind the text already there, but may fit on a line of its own.
        if (textWidth(font, p) <= room) {
            line = p;
            continue;
        }
        for (size_t i = 0; i < p.size(); ++i) {
            // Keep UTF-8 sequences whole: continuation bytes stay with their lead.
            size_t n = 1;
            while (i + n < p.size() && (static_cast<unsigned char>(p[i + n]) & 0xC0) == 0x80) ++n;
            std::string ch = p.substr(i, n);
            i += n - 1;
            // A character wider than the room still goes onto an empty line, so no blank lines are
            // made and nothing is dropped. The last part stays in line, where the next piece may
            // join it.
            if (!line.empty() && textWidth(font, line + ch) > room) endLine();
            line += ch;
        }
    }
    endLine();
    return out;
}

}  // namespace

SdlPlaceholderPainter::SdlPlaceholderPainter() {
    // TTF_Init counts its callers, so every painter may start and stop it.
    ttfStarted_ = TTF_Init() == 0;
}

SdlPlaceholderPainter::~SdlPlaceholderPainter() {
    // Fonts are closed before TTF_Quit, as they must not outlive the library.
    for (TTF_Font*& f : fonts_) {
        if (f) TTF_CloseFont(f);
        f = nullptr;
    }
    if (ttfStarted_) TTF_Quit();
}

Color3B SdlPlaceholderPainter::fillColor(const std::string& name) {
    // Fill and border share the hue and differ in strength: pale and bright here, deeper and
    // darker for the border.
    return fromHsv(static_cast<float>(hashName(name) % 360), 0.28f, 0.96f);
}

Color3B SdlPlaceholderPainter::borderColor(const std::string& name) {
    return fromHsv(static_cast<float>(hashName(name) % 360), 0.55f, 0.55f);
}

// Opens the largest size as a side effect, so a true answer means a font really loaded, not just
// that its file exists.
bool SdlPlaceholderPainter::hasFont() { return font(0) != nullptr; }

TTF_Font* SdlPlaceholderPainter::font(int index) {
    if (!ttfStarted_) return nullptr;
    if (!triedFont_) {
        // Set before the search, so a machine without the font is searched and logged once, not
        // for every box.
        triedFont_ = true;
        for (const char* path : kFontCandidates) {
            if (FILE* f = std::fopen(path, "rb")) {
                std::fclose(f);
                fontPath_ = path;
                break;
            }
        }
        if (fontPath_.empty()) SDL_Log("placeholder: no Liberation Sans font found, boxes carry no names");
    }
    if (fontPath_.empty()) return nullptr;
    // Each size is opened when first asked for; a failed open leaves null and is tried again on
    // the next call.
    if (!fonts_[index]) fonts_[index] = TTF_OpenFont(fontPath_.c_str(), kFontPixels[index]);
    return fonts_[index];
}

// The caller owns the returned surface and must free it; null means it could not be created. Sides
// are clamped to 1..4096, so the surface may differ in size from what was asked.
SDL_Surface* SdlPlaceholderPainter::paint(const std::string& name, int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!box) return nullptr;

    Color3B border = borderColor(name), fill = fillColor(name);
    // The whole box gets the border colour and the fill is laid over its middle; a box 4 pixels or
    // less on a side stays all border.
    SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, border.r, border.g, border.b, 255));
    SDL_Rect inner{kBorder, kBorder, width - 2 * kBorder, height - 2 * kBorder};
    if (inner.w > 0 && inner.h > 0) SDL_FillRect(box, &inner, SDL_MapRGBA(box->format, fill.r, fill.g, fill.b, 255));

    // The largest size whose wrapped text fits inside the border; the
    // smallest one (clipped) when none does.
    int room = width - 4 * kBorder;
    // The room leaves 4 pixels at each side, border included, so a box 100 wide has 92 for text
    // and one under 16 wide gets no name.
    if (room < 8 || name.empty()) return box;
    SDL_Color ink{40, 40, 48, 255};
    SDL_Surface* text = nullptr;
    for (int i = 0; i < kSizes; ++i) {
        TTF_Font* f = font(i);
        if (!f) break;
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        std::string lines = wrapName(f, name, room);
        // A wrap width of 0 breaks only at newlines, which leaves wrapName's line breaks as they
        // are.
        SDL_Surface* candidate = TTF_RenderUTF8_Blended_Wrapped(f, lines.c_str(), ink, 0);
        if (!candidate) continue;
        // Each smaller rendering replaces the one before, so when the loop runs out the smallest
        // that rendered remains.
        if (text) SDL_FreeSurface(text);
        text = candidate;
        if (text->w <= room && text->h <= height - 4 * kBorder) break;
    }
    if (text) {
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        // Text larger than the box gets a negative offset and is cut evenly on both sides; the
        // clip rectangle keeps it off the border.
        SDL_Rect at{(width - text->w) / 2, (height - text->h) / 2, text->w, text->h};
        SDL_SetClipRect(box, &inner);
        SDL_BlitSurface(text, nullptr, box, &at);
        SDL_FreeSurface(text);
    }
    return box;
}

}  // namespace engine::sdl
