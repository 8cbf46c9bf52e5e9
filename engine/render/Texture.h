#pragma once
// A picture as the engine knows it: its file name, its size, and (once a
// renderer asks) its pixels. A missing picture is a placeholder whose size
// comes from the picture catalogue (64 by 64 when the catalogue has none).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    static Texture* createPlaceholder(const std::string& name, const Size& size);
    static Texture* createFromFile(const std::string& name, const std::string& fullPath, const Size& size);
    // A picture whose pixels are already in memory (a render texture).
    static Texture* createFromPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba);

    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }  // empty for placeholders
    const Size& getContentSize() const { return size_; }
    bool isPlaceholder() const { return path_.empty() && pixels_.empty(); }

    // Pixels as RGBA rows, top row first; decoded on first request by the
    // installed decoder (empty when none is installed or decoding fails).
    const std::vector<uint8_t>& getPixels();
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Backend-private handle (a renderer caches its own texture object here).
    void* backendHandle = nullptr;
    void (*backendRelease)(void*) = nullptr;
    ~Texture() override;

private:
    Texture() = default;
    std::string name_, path_;
    Size size_;
    std::vector<uint8_t> pixels_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool decoded_ = false;
};

// Decodes a picture file into RGBA pixels; installed by the desktop face.
struct PictureDecoder {
    virtual ~PictureDecoder() = default;
    virtual bool decode(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};
void setPictureDecoder(PictureDecoder* decoder);
PictureDecoder* pictureDecoder();

// Reads a PNG or JPEG file's size from its header, without decoding.
bool readPictureSize(const std::string& path, Size& size);

// The largest side a picture may have; a larger one is refused before any
// pixel is allocated (a damaged header can claim gigabytes) and drawn as a
// missing picture is.
constexpr int kMaxPictureSide = 8192;
bool pictureSizeAllowed(const Size& size);

// The catalogue of picture sizes used where a picture file is missing:
// a plain text table, one "name width height" a line ('#' starts a comment;
// a name may hold spaces, the last two words are the size). The Runtime loads
// every assets/catalogue/*.txt at start, in file-name order.
class PictureCatalogue {
public:
    void clear() { sizes_.clear(); }
    // Reads every catalogue file (*.txt) in the folder; later entries win.
    void loadFolder(const std::string& folder);
    void loadFile(const std::string& path);
    void set(const std::string& name, const Size& size) { sizes_[name] = size; }
    bool find(const std::string& name, Size& size) const;
    size_t size() const { return sizes_.size(); }
    const std::unordered_map<std::string, Size>& entries() const { return sizes_; }

private:
    std::unordered_map<std::string, Size> sizes_;
};

class TextureCache {
public:
    // The picture for a file name: decoded when the file exists on the asset
    // search path, else a placeholder (one log line per missing name:
    // log engine "missing picture "NAME", placeholder WxH"). A file whose
    // header claims more than kMaxPictureSide a side is a placeholder too,
    // with its own line: log engine "picture "PATH" is WxH, larger than
    // 8192 a side, placeholder WxH".
    Texture* getTexture(const std::string& file);
    // Drops every cached picture; sprites keep theirs, later sprites load again.
    void removeAllTextures();
    PictureCatalogue& catalogue() { return catalogue_; }
    size_t cachedCount() const { return cache_.size(); }
    // How many different pictures have been drawn as placeholders so far.
    size_t placeholderCount() const { return reportedMissing_.size(); }

private:
    Texture* placeholder(const std::string& file, const std::string& why);
    std::unordered_map<std::string, RefPtr<Texture>> cache_;
    std::unordered_map<std::string, bool> reportedMissing_;
    PictureCatalogue catalogue_;
};

}  // namespace engine
