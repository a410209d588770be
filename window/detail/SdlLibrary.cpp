/*
 * Fills one table of function pointers from the SDL and SDL_ttf shared libraries at run time. The
 * header's macro lists declare the table's members and also drive the lookups here, so the two
 * cannot drift apart. A missing library or function throws before a table is handed out.
 */
#include "window/detail/SdlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace Engine::detail
{

namespace
{
// The names the Debian packages libsdl2-2.0-0 and libsdl2-ttf-2.0-0 install the libraries under.
constexpr const char* SdlFile = "libSDL2-2.0.so.0";
constexpr const char* SdlTtfFile = "libSDL2_ttf-2.0.so.0";

void* Open(const char* file)
{
    // RTLD_NOW resolves what the library needs here, so a broken installation fails at loading and
    // not at some later call.
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = ::dlerror();
        throw std::runtime_error(std::string("cannot load ") + file + ": " + (reason ? reason : "unknown"));
    }
    return library;
}

template <typename Function> void Find(void* library, const char* file, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function)
    {
        throw std::runtime_error(std::string("cannot find ") + name + " in " + file);
    }
}

// The libraries stay loaded until the process ends.
SdlLibrary Load()
{
    SdlLibrary sdl;
    void* library = Open(SdlFile);
#define TESSEL_SDL_FIND(name) Find(library, SdlFile, #name, sdl.name);
    TESSEL_SDL_FUNCTIONS(TESSEL_SDL_FIND)
#undef TESSEL_SDL_FIND
    void* ttf = Open(SdlTtfFile);
#define TESSEL_SDL_FIND(name) Find(ttf, SdlTtfFile, #name, sdl.name);
    TESSEL_SDL_TTF_FUNCTIONS(TESSEL_SDL_FIND)
#undef TESSEL_SDL_FIND
    return sdl;
}
} // namespace

const SdlLibrary& Sdl()
{
    // If Load throws, the static stays unset and the next call tries again.
    static const SdlLibrary sdl = Load();
    return sdl;
}

} // namespace Engine::detail
