#include "engine/sdl/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine::sdl {

// IMG_Quit is not counted, so the loaders stay up for the whole run.
SdlPictureDecoder::SdlPictureDecoder() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

bool SdlPictureDecoder::decode(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = height = 0;
    // The header's size is checked first: the loaders allocate whatever it claims.
    Size claimed;
    if (!readPictureSize(path, claimed) || !pictureSizeAllowed(claimed)) return false;
    // The loader for the kind the header was read as, never a guess at others.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    unsigned char magic = 0;
    SDL_RWread(file, &magic, 1, 1);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    SDL_Surface* loaded = magic == 0x89 ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file);
    SDL_RWclose(file);
    if (!loaded) return false;
    if (loaded->w != static_cast<int>(claimed.width) || loaded->h != static_cast<int>(claimed.height)) {
        SDL_FreeSurface(loaded);  // not the picture its header announced
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * height);
    SDL_LockSurface(converted);
    const auto* src = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + row * y, src + static_cast<size_t>(converted->pitch) * y, row);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace engine::sdl
