/*
 * Holds the process's one handle on the SDL2 audio library: the library is opened by name at run
 * time and each SDL audio function the sound output uses is looked up into the member of the same
 * name.
 */
#include "SdlLibrary.h"

// The function-local static is initialised on the first call only, and C++ makes that
// initialisation thread-safe, so concurrent first callers share one load.
const SdlLibrary& SdlLibrary::Get() {
    // Never unloaded: SDL's audio thread may outlive every caller.
    static const SdlLibrary* const library = new SdlLibrary("libSDL2-2.0.so.0");
    return *library;
}

SdlLibrary::SdlLibrary(const char* file) : library_(file) {
// Passes the member together with its own name as a string, so each symbol is looked up under
// exactly the spelling of the member it fills.
#define ZELVORIN_SDL_RESOLVE(name) library_.Resolve(name, #name)
    ZELVORIN_SDL_RESOLVE(SDL_AudioInit);
    ZELVORIN_SDL_RESOLVE(SDL_AudioQuit);
    ZELVORIN_SDL_RESOLVE(SDL_AudioStreamAvailable);
    ZELVORIN_SDL_RESOLVE(SDL_AudioStreamFlush);
    ZELVORIN_SDL_RESOLVE(SDL_AudioStreamGet);
    ZELVORIN_SDL_RESOLVE(SDL_AudioStreamPut);
    ZELVORIN_SDL_RESOLVE(SDL_CloseAudioDevice);
    ZELVORIN_SDL_RESOLVE(SDL_FreeAudioStream);
    ZELVORIN_SDL_RESOLVE(SDL_FreeWAV);
    ZELVORIN_SDL_RESOLVE(SDL_GetCurrentAudioDriver);
    ZELVORIN_SDL_RESOLVE(SDL_GetError);
    ZELVORIN_SDL_RESOLVE(SDL_InitSubSystem);
    ZELVORIN_SDL_RESOLVE(SDL_LoadWAV_RW);
    ZELVORIN_SDL_RESOLVE(SDL_LockAudioDevice);
    ZELVORIN_SDL_RESOLVE(SDL_NewAudioStream);
    ZELVORIN_SDL_RESOLVE(SDL_OpenAudioDevice);
    ZELVORIN_SDL_RESOLVE(SDL_PauseAudioDevice);
    ZELVORIN_SDL_RESOLVE(SDL_RWFromConstMem);
    ZELVORIN_SDL_RESOLVE(SDL_SetHint);
    ZELVORIN_SDL_RESOLVE(SDL_UnlockAudioDevice);
#undef ZELVORIN_SDL_RESOLVE
}
