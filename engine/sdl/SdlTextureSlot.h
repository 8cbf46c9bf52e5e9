#pragma once
// What an engine picture holds for the SDL renderers: one uploaded texture per
// renderer that has drawn it. The slot lives in Texture::backendHandle and is
// freed with the picture; a renderer that goes first takes its entry back, so
// neither side is left with a dangling SDL texture.

#include <vector>

struct SDL_Texture;

namespace engine {
class Texture;
}

namespace engine::sdl {

class SdlRenderer;

class SdlTextureSlot {
public:
    // The slot of a picture, made and attached on first use; null when the
    // picture's handle belongs to some other backend.
    static SdlTextureSlot* of(Texture* texture);

    // The texture uploaded by `owner`; `found` tells a missing entry apart
    // from an upload that failed (kept as null so it is not retried).
    SDL_Texture* find(const SdlRenderer* owner, bool& found) const;
    void put(SdlRenderer* owner, SDL_Texture* texture);
    // Destroys and drops the owner's texture (the renderer is going away).
    void drop(const SdlRenderer* owner);

private:
    struct Entry {
        SdlRenderer* owner;
        SDL_Texture* texture;
    };
    static void release(void* slot);
    ~SdlTextureSlot();
    std::vector<Entry> entries_;
};

}  // namespace engine::sdl
