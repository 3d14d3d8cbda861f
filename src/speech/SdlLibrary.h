#pragma once
// SDL's audio functions, loaded with the first sound. Linked to the program, SDL would bring
// some forty libraries (PulseAudio, Wayland, codecs, ...) into every start before the window
// shows. The headers give the functions' types; the library itself is opened with dlopen.
#include "common/RuntimeLibrary.h"

#include <QString>
#include <SDL.h>

class SdlLibrary {
  public:
    // The process's libSDL2, loaded by the first call and kept until the process ends.
    static const SdlLibrary& Get();

    // Loads the library `file` (a soname or a path) and looks up every function below.
    explicit SdlLibrary(const char* file);
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    // Whether the library and all its functions were found; otherwise none of them may be called.
    bool Loaded() const { return library_.Loaded(); }
    // Why the library is not usable, in German; empty when loaded.
    const QString& Failure() const { return library_.Failure(); }

    // The functions the sound output needs, named as in SDL.
    decltype(&::SDL_AudioInit) SDL_AudioInit = nullptr;
    decltype(&::SDL_AudioQuit) SDL_AudioQuit = nullptr;
    decltype(&::SDL_AudioStreamAvailable) SDL_AudioStreamAvailable = nullptr;
    decltype(&::SDL_AudioStreamFlush) SDL_AudioStreamFlush = nullptr;
    decltype(&::SDL_AudioStreamGet) SDL_AudioStreamGet = nullptr;
    decltype(&::SDL_AudioStreamPut) SDL_AudioStreamPut = nullptr;
    decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice = nullptr;
    decltype(&::SDL_FreeAudioStream) SDL_FreeAudioStream = nullptr;
    decltype(&::SDL_FreeWAV) SDL_FreeWAV = nullptr;
    decltype(&::SDL_GetCurrentAudioDriver) SDL_GetCurrentAudioDriver = nullptr;
    decltype(&::SDL_GetError) SDL_GetError = nullptr;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_LoadWAV_RW) SDL_LoadWAV_RW = nullptr;
    decltype(&::SDL_LockAudioDevice) SDL_LockAudioDevice = nullptr;
    decltype(&::SDL_NewAudioStream) SDL_NewAudioStream = nullptr;
    decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) SDL_PauseAudioDevice = nullptr;
    decltype(&::SDL_RWFromConstMem) SDL_RWFromConstMem = nullptr;
    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_UnlockAudioDevice) SDL_UnlockAudioDevice = nullptr;

  private:
    RuntimeLibrary library_;
};
