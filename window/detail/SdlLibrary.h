#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine::detail
{

// The SDL2 and SDL2_ttf functions that the window backend calls, looked up in the libraries when
// the backend is first used, so that a program which never opens a window nor draws a picture
// does not load SDL and the many libraries SDL needs when it starts. Call them as
// Sdl().SDL_CreateWindow(...).
#define TESSEL_SDL_FUNCTIONS(X) \
    X(SDL_CloseAudioDevice) \
    X(SDL_CreateRGBSurfaceWithFormat) \
    X(SDL_CreateRenderer) \
    X(SDL_CreateSoftwareRenderer) \
    X(SDL_CreateTexture) \
    X(SDL_CreateTextureFromSurface) \
    X(SDL_CreateWindow) \
    X(SDL_DestroyRenderer) \
    X(SDL_DestroyTexture) \
    X(SDL_DestroyWindow) \
    X(SDL_FreeSurface) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetError) \
    X(SDL_GetMouseState) \
    X(SDL_GetNumVideoDisplays) \
    X(SDL_GetQueuedAudioSize) \
    X(SDL_GetRendererOutputSize) \
    X(SDL_GetWindowID) \
    X(SDL_InitSubSystem) \
    X(SDL_OpenAudioDevice) \
    X(SDL_PauseAudioDevice) \
    X(SDL_PollEvent) \
    X(SDL_PushEvent) \
    X(SDL_QueryTexture) \
    X(SDL_QueueAudio) \
    X(SDL_QuitSubSystem) \
    X(SDL_RenderClear) \
    X(SDL_RenderCopyF) \
    X(SDL_RenderFillRectF) \
    X(SDL_RenderFlush) \
    X(SDL_RenderGeometry) \
    X(SDL_RenderGetScale) \
    X(SDL_RenderLogicalToWindow) \
    X(SDL_RenderPresent) \
    X(SDL_RenderReadPixels) \
    X(SDL_RenderSetClipRect) \
    X(SDL_RenderSetLogicalSize) \
    X(SDL_SetHint) \
    X(SDL_SetRenderDrawBlendMode) \
    X(SDL_SetRenderDrawColor) \
    X(SDL_SetSurfaceBlendMode) \
    X(SDL_SetTextureAlphaMod) \
    X(SDL_SetTextureBlendMode) \
    X(SDL_SetTextureColorMod) \
    X(SDL_UpdateTexture) \
    X(SDL_UpperBlit) \
    X(SDL_WasInit)

#define TESSEL_SDL_TTF_FUNCTIONS(X) \
    X(TTF_CloseFont) \
    X(TTF_FontLineSkip) \
    X(TTF_Init) \
    X(TTF_OpenFont) \
    X(TTF_Quit) \
    X(TTF_RenderUTF8_Blended) \
    X(TTF_SizeUTF8)

struct SdlLibrary
{
#define TESSEL_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    TESSEL_SDL_FUNCTIONS(TESSEL_SDL_MEMBER)
    TESSEL_SDL_TTF_FUNCTIONS(TESSEL_SDL_MEMBER)
#undef TESSEL_SDL_MEMBER
};

// The functions, loaded on the first call (from any thread, once). Throws std::runtime_error
// naming the library or function when SDL cannot be loaded.
const SdlLibrary& Sdl();

} // namespace Engine::detail
