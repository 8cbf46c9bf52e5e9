#pragma once
// Decodes PNG and JPEG files with SDL_image into RGBA rows, top row first.
// Install it with engine::setPictureDecoder; it needs no display. A file
// whose header is unreadable or claims more than kMaxPictureSide a side is
// refused before anything is allocated.

#include "engine/render/Texture.h"

namespace engine::sdl {

class SdlPictureDecoder : public PictureDecoder {
public:
    SdlPictureDecoder();
    bool decode(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) override;
};

}  // namespace engine::sdl
