#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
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
    t->decoded_ = true;
    t->autorelease();
    return t;
}

Texture::~Texture() {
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
                pixels_.clear();
            }
        }
    }
    return pixels_;
}

// --- picture headers ---

namespace {
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

bool readPictureSize(const std::string& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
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
        in.seekg(2);
        for (;;) {
            int c = in.get();
            if (c == EOF) return false;
            if (c != 0xFF) return false;
            int marker = in.get();
            while (marker == 0xFF) marker = in.get();
            if (marker == EOF) return false;
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
            if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before a frame header
            unsigned char lenBytes[2];
            if (!in.read(reinterpret_cast<char*>(lenBytes), 2)) return false;
            const int length = (lenBytes[0] << 8) | lenBytes[1];
            if (length < 2) return false;
            const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                      marker != 0xCC;
            if (startOfFrame) {
                unsigned char sof[5];
                if (!in.read(reinterpret_cast<char*>(sof), 5)) return false;
                const int h = (sof[1] << 8) | sof[2];
                const int w = (sof[3] << 8) | sof[4];
                if (w == 0 || h == 0) return false;
                size = Size(static_cast<float>(w), static_cast<float>(h));
                return true;
            }
            in.seekg(length - 2, std::ios::cur);
            if (!in) return false;
        }
    }
    return false;
}

// --- catalogue ---

void PictureCatalogue::loadFile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        // "name width height": the name may hold spaces, the last two words are the size.
        const size_t lastSpace = line.find_last_of(" \t");
        if (lastSpace == std::string::npos) continue;
        std::string rest = line.substr(0, lastSpace);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
        const size_t midSpace = rest.find_last_of(" \t");
        if (midSpace == std::string::npos) continue;
        std::string name = rest.substr(0, midSpace);
        const size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        name = name.substr(first);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        char* end = nullptr;
        const std::string wText = rest.substr(midSpace + 1), hText = line.substr(lastSpace + 1);
        const float w = std::strtof(wText.c_str(), &end);
        if (end == wText.c_str() || *end) continue;
        const float h = std::strtof(hText.c_str(), &end);
        if (end == hText.c_str() || *end) continue;
        if (w < 0 || h < 0) continue;
        sizes_[name] = Size(w, h);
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
    std::sort(files.begin(), files.end());  // a fixed order, so later files win the same way every run
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    for (const std::string& f : files) loadFile(base + f);
}

bool PictureCatalogue::find(const std::string& name, Size& size) const {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return false;
    size = it->second;
    return true;
}

// --- cache ---

Texture* TextureCache::getTexture(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second.get();

    Runtime* rt = Runtime::current();
    const std::string path = rt && !file.empty() ? rt->files.fullPathForFilename(file) : std::string();
    Texture* texture = nullptr;
    Size size;
    if (!path.empty()) {
        if (!readPictureSize(path, size)) {
            int w = 0, h = 0;
            std::vector<uint8_t> pixels;
            if (gDecoder && gDecoder->decode(path, pixels, w, h)) {
                size = Size(static_cast<float>(w), static_cast<float>(h));
            } else if (!catalogue_.find(file, size)) {
                size = Size(64, 64);
            }
        }
        texture = Texture::createFromFile(file, path, size);
    } else {
        if (!catalogue_.find(file, size)) size = Size(64, 64);
        if (!reportedMissing_[file] && rt) {
            reportedMissing_[file] = true;
            rt->log.write("engine", "missing picture \"" + file + "\", placeholder " + Trace::number(size.width) +
                                        "x" + Trace::number(size.height));
        }
        texture = Texture::createPlaceholder(file, size);
    }
    if (texture) cache_[file] = RefPtr<Texture>(texture);
    return texture;
}

void TextureCache::removeAllTextures() { cache_.clear(); }

}  // namespace engine
