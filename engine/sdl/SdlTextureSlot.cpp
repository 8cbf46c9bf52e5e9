/*
 * Keeps one SDL texture per renderer on an engine picture and ties their lifetimes together. A
 * renderer fetches the slot, looks itself up and stores its upload if it had no entry; storing
 * also registers the slot with that renderer, so whichever side goes first can clear the other's
 * record.
 */
#include "engine/sdl/SdlTextureSlot.h"

#include <SDL.h>

#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine::sdl {

SdlTextureSlot* SdlTextureSlot::of(Texture* texture) {
    if (!texture) return nullptr;
    if (!texture->backendHandle) {
        texture->backendHandle = new SdlTextureSlot();
        texture->backendRelease = &SdlTextureSlot::release;
    }
    // The handle is untyped, so the release function's address marks it as this class's; the cast
    // below relies on that.
    if (texture->backendRelease != &SdlTextureSlot::release) return nullptr;
    return static_cast<SdlTextureSlot*>(texture->backendHandle);
}

SDL_Texture* SdlTextureSlot::find(const SdlRenderer* owner, bool& found) const {
    for (const Entry& e : entries_) {
        if (e.owner == owner) {
            found = true;
            return e.texture;
        }
    }
    found = false;
    return nullptr;
}

void SdlTextureSlot::put(SdlRenderer* owner, SDL_Texture* texture) {
    for (Entry& e : entries_) {
        if (e.owner == owner) {
            if (e.texture && e.texture != texture) {
                // Scaled copies are keyed by texture pointer, so they must go before that address
                // can be reused.
                owner->forgetTexture(e.texture);
                SDL_DestroyTexture(e.texture);
            }
            e.texture = texture;
            return;
        }
    }
    entries_.push_back({owner, texture});
    owner->adoptSlot(this);
}

void SdlTextureSlot::drop(const SdlRenderer* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == owner) {
            // The renderer's destructor has already cleared its scaled copies and emptied its slot
            // set, so neither is updated here.
            if (entries_[i].texture) SDL_DestroyTexture(entries_[i].texture);
            entries_.erase(entries_.begin() + static_cast<long>(i));
            return;
        }
    }
}

SdlTextureSlot::~SdlTextureSlot() {
    for (Entry& e : entries_) {
        if (e.texture) {
            e.owner->forgetTexture(e.texture);
            SDL_DestroyTexture(e.texture);
        }
        e.owner->forgetSlot(this);
    }
}

void SdlTextureSlot::release(void* slot) { delete static_cast<SdlTextureSlot*>(slot); }

}  // namespace engine::sdl
