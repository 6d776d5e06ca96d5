#include "CompatLibrarySettings.h"

#include <SDL.h>
#include <SDL_loadso.h>

namespace {

// The compatibility library numbers its releases from 1.2.50 on.
constexpr Uint8 kFirstCompatPatch = 50;

// SDL 2's SDL_YUV_CONVERSION_JPEG: full range, BT.601 coefficients.
constexpr int kYuvConversionJpeg = 0;

using SetHint = int (*)(const char* name, const char* value);
using SetYuvConversionMode = void (*)(int mode);

bool OnTheCompatibilityLibrary() {
    const SDL_version* linked = SDL_Linked_Version();
    return linked != nullptr && linked->major == 1 && linked->minor == 2 &&
           linked->patch >= kFirstCompatPatch;
}

} // namespace

void MatchTheClassicLibrary() {
    if (!OnTheCompatibilityLibrary())
        return;
    // Already loaded by the compatibility library; this only finds it.
    void* sdl2 = SDL_LoadObject(QUORVEL_SDL2_LIBRARY);
    if (sdl2 == nullptr)
        return;
    if (auto setMode = reinterpret_cast<SetYuvConversionMode>(
            SDL_LoadFunction(sdl2, "SDL_SetYUVConversionMode")))
        setMode(kYuvConversionJpeg);
    // A hint set here yields to the same variable in the environment.
    if (auto setHint = reinterpret_cast<SetHint>(SDL_LoadFunction(sdl2, "SDL_SetHint"))) {
        setHint("SDL_RENDER_DRIVER", "software");
        setHint("SDL_FRAMEBUFFER_ACCELERATION", "0");
    }
    SDL_UnloadObject(sdl2);
}
