/*
 * Provides textures by name, finds out how large pictures are and keeps a catalogue of sizes for
 * those that cannot be measured. The cache resolves a name to a path, reads the dimensions from
 * the file's header and creates a texture that knows its size but has no pixels yet. Pixels arrive
 * at the first getPixels, through the one installed decoder. When a picture is missing or too
 * large, a placeholder with the catalogued size takes its place, so callers still get a usable
 * size.
 */
#include "engine/render/Texture.h"

#include <dirent.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// A plain pointer that is never deleted here; whoever installs the decoder keeps it alive while
// textures may still decode.
PictureDecoder* gDecoder = nullptr;
}

void setPictureDecoder(PictureDecoder* decoder) { gDecoder = decoder; }
PictureDecoder* pictureDecoder() { return gDecoder; }

// --- Texture ---

Texture* Texture::createPlaceholder(const std::string& name, const Size& size) {
    Texture* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->name_ = name;
    t->size_ = size;
    t->autorelease();
    return t;
}

// The caller supplies the size, since the file is not opened here; decoding later fills the pixel
// dimensions and leaves size_ as given.
Texture* Texture::createFromFile(const std::string& name, const std::string& fullPath, const Size& size) {
    Texture* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->name_ = name;
    t->path_ = fullPath;
    t->size_ = size;
    t->autorelease();
    return t;
}

Texture* Texture::createFromPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    Texture* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->name_ = name;
    t->size_ = Size(static_cast<float>(width), static_cast<float>(height));
    t->pixels_ = std::move(rgba);
    t->pixelWidth_ = width;
    t->pixelHeight_ = height;
    // Marks the pixels as final, so getPixels hands them back without looking for a file.
    t->decoded_ = true;
    t->autorelease();
    return t;
}

Texture::~Texture() {
    // The handle belongs to a renderer backend, and it is released only if both the handle and its
    // release function were set.
    if (backendRelease && backendHandle) backendRelease(backendHandle);
}

const std::vector<uint8_t>& Texture::getPixels() {
    if (!decoded_) {
        decoded_ = true;  // one try: a broken file stays a placeholder
        if (!path_.empty() && gDecoder) {
            int w = 0, h = 0;
            if (gDecoder->decode(path_, pixels_, w, h)) {
                pixelWidth_ = w;
                pixelHeight_ = h;
            } else {
                // Drops whatever a failed decode may have left, so callers see an empty buffer,
                // the same as for a placeholder.
                pixels_.clear();
            }
        }
    }
    return pixels_;
}

// --- picture headers ---

namespace {
uint32_t bigEndian32(const unsigned char* p) {
    // Most significant byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. Widening each byte
    // before the shift keeps the top one out of signed arithmetic.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

// Finds a PNG's or JPEG's dimensions from its headers without decoding it. Returns false for other
// formats, damaged headers and zero sides, and leaves size untouched in those cases.
bool readPictureSize(const std::string& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than 24 bytes puts the stream in a failed state, so the byte count is what
    // decides which formats can be tested.
    const std::streamsize got = in.gcount();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got >= 24 && std::equal(kPng, kPng + 8, head)) {
        // The first chunk is IHDR: width and height right after its type.
        if (std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") return false;
        const uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
        if (w == 0 || h == 0) return false;
        size = Size(static_cast<float>(w), static_cast<float>(h));
        return true;
    }
    if (got >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Walk the JPEG segments to the first start-of-frame marker.
        in.clear();
        // Starts just past the two-byte start marker. The clear before it matters for short files,
        // whose failed read would otherwise make this seek fail too.
        in.seekg(2);
        for (;;) {
            int c = in.get();
            if (c == EOF) return false;
            if (c != 0xFF) return false;
            // A marker may be preceded by any number of 0xFF fill bytes, which the loop after this
            // read skips.
            int marker = in.get();
            while (marker == 0xFF) marker = in.get();
            if (marker == EOF) return false;
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
            if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before a frame header
            unsigned char lenBytes[2];
            if (!in.read(reinterpret_cast<char*>(lenBytes), 2)) return false;
            const int length = (lenBytes[0] << 8) | lenBytes[1];
            // The length includes its own two bytes, so anything below 2 is malformed and would
            // make the skip further down go backwards.
            if (length < 2) return false;
            // C4, C8 and CC lie inside the frame range but do not start a frame: they are Huffman
            // tables, a reserved code and arithmetic coding settings.
            const bool startOfFrame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) {
                unsigned char sof[5];
                if (!in.read(reinterpret_cast<char*>(sof), 5)) return false;
                // Byte 0 is the sample precision, then height comes before width. Bytes 01 E0 give
                // 256 + 224 = 480.
                const int h = (sof[1] << 8) | sof[2];
                const int w = (sof[3] << 8) | sof[4];
                if (w == 0 || h == 0) return false;
                size = Size(static_cast<float>(w), static_cast<float>(h));
                return true;
            }
            // The two length bytes are already read, so a segment of length 16 has 14 bytes left
            // to skip.
            in.seekg(length - 2, std::ios::cur);
            if (!in) return false;
        }
    }
    return false;
}

bool pictureSizeAllowed(const Size& size) {
    // A NaN side fails these comparisons and is refused as well.
    return size.width > 0 && size.height > 0 && size.width <= kMaxPictureSide && size.height <= kMaxPictureSide;
}

// --- catalogue ---

namespace {

std::string trimmed(const std::string& text) {
    // Carriage returns count as blanks, so catalogue files with Windows line ends read the same.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One side of a catalogued size: a whole-text finite number that a picture may have.
bool readSide(const std::string& text, float& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" leaves end on 'p' and is
    // refused. Empty text needs its own test, because there end already points at the terminator.
    if (text.empty() || *end || !std::isfinite(v) || v <= 0 || v > kMaxPictureSide) return false;
    out = static_cast<float>(v);
    return true;
}

void complain(const std::string& path, int lineNumber, const std::string& what) {
    if (Runtime* rt = Runtime::current())
        rt->log.write("engine", "catalogue \"" + path + "\" line " + std::to_string(lineNumber) + ": " + what);
}

}  // namespace

void PictureCatalogue::loadFile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Everything from '#' on is a comment, so a name cannot contain that character. Without
        // one, find gives npos and substr keeps the whole line.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        // "name width height": the name may hold spaces, the last two words are the size.
        const size_t lastSpace = line.find_last_of(" \t");
        // The line is split from its end: "big tree 120 80" gives rest "big tree 120", then name
        // "big tree", width "120" and height "80". With fewer than three words the name comes out
        // empty and the line is refused.
        const std::string rest = lastSpace == std::string::npos ? "" : trimmed(line.substr(0, lastSpace));
        const size_t midSpace = rest.find_last_of(" \t");
        const std::string name = midSpace == std::string::npos ? "" : trimmed(rest.substr(0, midSpace));
        if (name.empty()) {
            complain(path, number, "not \"name width height\"; skipped");
            continue;
        }
        const std::string wText = rest.substr(midSpace + 1), hText = line.substr(lastSpace + 1);
        Size size;
        if (!readSide(wText, size.width) || !readSide(hText, size.height)) {
            complain(path, number,
                     // NOLINTNEXTLINE(performance-inefficient-string-concatenation): a refused line's message, rare
                     "picture \"" + name + "\" has size \"" + wText + " " + hText +
                         "\", not two numbers above 0 and up to " + std::to_string(kMaxPictureSide) + "; size refused");
            continue;
        }
        // A name listed twice takes the later size, within a file and across files.
        sizes_[name] = size;
    }
}

void PictureCatalogue::loadFolder(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> files;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) files.push_back(name);
    }
    closedir(dir);
    // readdir promises no order, hence the sort.
    std::sort(files.begin(), files.end());  // a fixed order, so later files win the same way every run
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    for (const std::string& f : files) loadFile(base + f);
}

// On a miss the caller's size keeps its value, which lets getTexture and placeholder fall back to
// their own default.
bool PictureCatalogue::find(const std::string& name, Size& size) const {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return false;
    size = it->second;
    return true;
}

// --- cache ---

Texture* TextureCache::getTexture(const std::string& file) {
    auto it = cache_.find(file);
    // Placeholders are cached as well, so a missing picture is not searched for again until the
    // cache is emptied.
    if (it != cache_.end()) return it->second.get();

    Runtime* rt = Runtime::current();
    const std::string path = rt && !file.empty() ? rt->files.fullPathForFilename(file) : std::string();
    Texture* texture = nullptr;
    Size size;
    if (path.empty()) {
        texture = placeholder(file, "missing picture \"" + file + "\"");
    } else if (readPictureSize(path, size) && !pictureSizeAllowed(size)) {
        texture = placeholder(file, "picture \"" + path + "\" is " + Trace::number(size.width) + "x" +
                                        Trace::number(size.height) + ", larger than " +
                                        std::to_string(kMaxPictureSide) + " a side");
    } else {
        // Still zero when the header could not be read. The size then comes from a full decode,
        // next from the catalogue and finally from the 64x64 default. The decoded pixels are used
        // for measuring alone and dropped.
        if (size.width <= 0 || size.height <= 0) {
            int w = 0, h = 0;
            std::vector<uint8_t> pixels;
            if (gDecoder && gDecoder->decode(path, pixels, w, h)) {
                size = Size(static_cast<float>(w), static_cast<float>(h));
            } else if (!catalogue_.find(file, size)) {
                size = Size(64, 64);
            }
        }
        texture = Texture::createFromFile(file, path, size);
    }
    // Keyed by the requested name, not the resolved path. The reference held here keeps the
    // texture alive after the autorelease pool lets go of it.
    if (texture) cache_[file] = RefPtr<Texture>(texture);
    return texture;
}

// Drawn as a missing picture is: the catalogue's size, and one log line per name.
Texture* TextureCache::placeholder(const std::string& file, const std::string& why) {
    Size size;
    if (!catalogue_.find(file, size)) size = Size(64, 64);
    Runtime* rt = Runtime::current();
    // Looking the name up creates a false entry the first time. Without a runtime nothing is
    // marked, so the line can still be written later.
    if (!reportedMissing_[file] && rt) {
        reportedMissing_[file] = true;
        rt->log.write("engine", why + ", placeholder " + Trace::number(size.width) + "x" + Trace::number(size.height));
    }
    return Texture::createPlaceholder(file, size);
}

// Gives up the cache's references; a texture held elsewhere lives on, while the next request for
// its name makes a new one. The record of reported names stays, so a missing picture is not logged
// twice.
void TextureCache::removeAllTextures() { cache_.clear(); }

}  // namespace engine
