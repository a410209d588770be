/*
 * Runs the program's window from two hooks on the current frame loop: the Input hook drains SDL's
 * event queue into the engine, and the Draw hook paints the draw list and presents it. The hooks
 * share the state in Impl, where the event side sets mustPaint to force a repaint that the draw
 * side would otherwise skip for an unchanged signature. PushMouse and PushText feed the same SDL
 * queue, so scripted input takes the same path as real input. The hooks hold a plain pointer to
 * Impl and the painter's textures belong to the renderer, which fixes the order of the teardown.
 */
#include "window/WindowBackend.h"

#include "window/detail/FrameSignature.h"
#include "window/detail/Painter.h"
#include "window/detail/SdlAudioOutput.h"

#include "engine/Audio/SoftwareMixer.h"
#include "engine/Core/Application.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Device/Screen.h"
#include "engine/Log/Log.h"
#include "engine/UI/DrawList.h"
#include "engine/UI/EventSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Engine
{

using detail::Sdl;

namespace
{
// The mouse has pointer id 0 and fingers count from 1, so a touch is not taken for the mouse.
constexpr int MousePointer = 0;
constexpr int FirstFingerPointer = 1;
} // namespace

struct WindowBackend::Impl
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<detail::Painter> painter;
    std::shared_ptr<detail::SdlAudioOutput> audio;
    Disposable inputHook;
    Disposable drawHook;
    // True between a left press and its release; moves and releases outside that span are not
    // passed on.
    bool mouseDown = false;
    bool keepFrames = false;
    std::shared_ptr<Texture2D> lastFrame;
    // What the window shows now; a frame that would paint the same is not painted.
    std::vector<std::byte> shownSignature;
    // Starts true so that the first frame is painted even for an empty draw list, whose signature
    // equals the empty shownSignature.
    bool mustPaint = true;
    long paintedFrames = 0;

    void PumpEvents();
    void Draw();
    // On a screen 1000 pixels high, an SDL y of 250 becomes 750 measured from the bottom.
    Vector2 FromWindow(int x, int y) const
    {
        // With a logical size set, SDL reports mouse positions in screen pixels, y down.
        return Vector2{static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
    }
};

bool WindowBackend::IsDisplayAvailable()
{
    // Video that already runs counts as available, and returning here leaves the running subsystem
    // untouched.
    if (Sdl().SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        return true;
    }
    // Without a display named in the environment there is none to reach, and probing for one
    // makes the display libraries print errors (a missing session folder, for one).
    const auto named = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    // A variable that is set but empty counts as not set.
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER"))
    {
        return false;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return false;
    }
    // SDL falls back to drivers that draw nowhere when no display is reachable.
    const std::string driver = Sdl().SDL_GetCurrentVideoDriver() ? Sdl().SDL_GetCurrentVideoDriver() : "";
    const bool available = Sdl().SDL_GetNumVideoDisplays() > 0 && driver != "offscreen" && driver != "dummy";
    // Balances the SDL_InitSubSystem above; the probe leaves video as it found it, and the
    // constructor starts it again for itself.
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

WindowBackend::WindowBackend(const std::string& title, float windowScale) : _impl(std::make_unique<Impl>())
{
    // Without these hints SDL also makes mouse events out of touches and touches out of mouse
    // events, and one tap would reach EventSystem twice, once as a finger and once as the mouse.
    Sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        throw std::runtime_error(fmt::format("WindowBackend: no display: {}", Sdl().SDL_GetError()));
    }
    const int width = Screen::Width();
    const int height = Screen::Height();
    // A screen 1000 pixels wide at scale 0.5 opens a window 500 wide; the lower bound of 1 keeps a
    // tiny scale from asking for a window without size.
    _impl->window = Sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, static_cast<int>(width * windowScale)),
                                     std::max(1, static_cast<int>(height * windowScale)), SDL_WINDOW_SHOWN);
    if (!_impl->window)
    {
        // The destructor does not run for a constructor that throws, and Impl does not release the
        // SDL handles itself, so each failure from here on undoes by hand what was opened before
        // it.
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(fmt::format("WindowBackend: cannot open a window: {}", Sdl().SDL_GetError()));
    }
    // Index -1 with no flags lets SDL choose the driver; the software renderer is asked for by
    // name only when that choice fails.
    _impl->renderer = Sdl().SDL_CreateRenderer(_impl->window, -1, 0);
    if (!_impl->renderer)
    {
        _impl->renderer = Sdl().SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_impl->renderer)
    {
        Sdl().SDL_DestroyWindow(_impl->window);
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(fmt::format("WindowBackend: no renderer: {}", Sdl().SDL_GetError()));
    }
    // From here on drawing and mouse event positions are in screen pixels whatever the window's
    // size, which the painter and PumpEvents rely on.
    Sdl().SDL_RenderSetLogicalSize(_impl->renderer, width, height);
    _impl->painter = std::make_unique<detail::Painter>(_impl->renderer, width, height);
    _impl->audio = detail::SdlAudioOutput::Open();
    // Without an audio output the window still opens, and the mixer keeps the output it had.
    if (_impl->audio)
    {
        SoftwareMixer::SetOutput(_impl->audio);
    }
    auto& loop = FrameLoop::Current();
    // The hooks capture the Impl itself, whose address on the heap stays the same for the life of
    // the window. They must be disposed before it goes.
    auto* impl = _impl.get();
    _impl->inputHook = loop.AddHook(FramePhase::Input, [impl] { impl->PumpEvents(); });
    _impl->drawHook = loop.AddHook(FramePhase::Draw, [impl] { impl->Draw(); });
}

WindowBackend::~WindowBackend()
{
    // The hooks go first, so that no frame can call into an Impl that is being taken apart.
    _impl->inputHook.Dispose();
    _impl->drawHook.Dispose();
    // The mixer's output is cleared only while it is still this window's; one that was set later
    // stays in place. The mixer is asked only while there is a current frame loop.
    if (_impl->audio && FrameLoop::HasCurrent() && SoftwareMixer::Output() == _impl->audio)
    {
        SoftwareMixer::SetOutput(nullptr);
    }
    _impl->audio.reset();
    // The painter destroys its textures, which needs the renderer alive, so it goes before the
    // renderer, and the renderer before its window.
    _impl->painter.reset();
    Sdl().SDL_DestroyRenderer(_impl->renderer);
    Sdl().SDL_DestroyWindow(_impl->window);
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Each kept frame becomes a new texture that replaces the pointer, so a picture taken earlier is
// not changed by later frames.
std::shared_ptr<Texture2D> WindowBackend::LastFrame() const
{
    return _impl->lastFrame;
}

long WindowBackend::PaintedFrameCount() const
{
    return _impl->paintedFrames;
}

void WindowBackend::KeepFrames(bool keep)
{
    // This only sets the flag. The copy is made when Draw next paints, so on an idle screen
    // nothing new is kept until something changes, and turning it off leaves the last kept picture
    // in place.
    _impl->keepFrames = keep;
}

void WindowBackend::PushMouse(MouseAction action, Vector2 screenPosition)
{
    int x = 0;
    int y = 0;
    // The reverse of the way in: y is flipped to count from the top, then scaled to window pixels.
    // SDL scales the event back to logical pixels when it is queued, and FromWindow flips it
    // again.
    Sdl().SDL_RenderLogicalToWindow(_impl->renderer, screenPosition.x,
                              static_cast<float>(Screen::Height()) - screenPosition.y, &x, &y);
    SDL_Event event{};
    if (action == MouseAction::Move)
    {
        event.type = SDL_MOUSEMOTION;
        // The window id ties the event to this window's renderer; SDL scales positions to the
        // logical size only for events that name the renderer's window.
        event.motion.windowID = Sdl().SDL_GetWindowID(_impl->window);
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    }
    else
    {
        event.type = action == MouseAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = Sdl().SDL_GetWindowID(_impl->window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == MouseAction::Press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    if (Sdl().SDL_PushEvent(&event) < 0)
    {
        Log::Warning(fmt::format("WindowBackend: cannot queue a mouse event: {}", Sdl().SDL_GetError()));
    }
}

void WindowBackend::PushText(const std::string& utf8)
{
    // A text event holds up to 31 bytes; the text is cut between characters.
    constexpr std::size_t MaxBytes = sizeof(SDL_TextInputEvent::text) - 1;
    for (std::size_t start = 0; start < utf8.size();)
    {
        std::size_t end = std::min(utf8.size(), start + MaxBytes);
        // Bytes of the form 10xxxxxx continue a character, so the cut steps back until it stands
        // before a lead byte. Eleven kana of 3 bytes make 33 bytes: the cut at 31 falls inside the
        // last one and moves back to 30, giving events of 30 and 3 bytes.
        while (end < utf8.size() && end > start && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        {
            --end;
        }
        if (end == start)
        {
            end = std::min(utf8.size(), start + MaxBytes); // not UTF-8: cut anywhere
        }
        // The event starts zeroed and at most MaxBytes are copied, so the byte after the text
        // stays zero; string::copy adds no terminator.
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = Sdl().SDL_GetWindowID(_impl->window);
        utf8.copy(event.text.text, end - start, start);
        Sdl().SDL_PushEvent(&event);
        start = end;
    }
}

void WindowBackend::Impl::PumpEvents()
{
    SDL_Event event;
    // Empties the whole queue in each Input phase, so a press and its release queued together are
    // both handled, in order, within one frame.
    while (Sdl().SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            FrameLoop::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            {
                Application::SetPaused(true);
            }
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
            {
                Application::SetPaused(false);
            }
            // Uncovered, resized or restored: the window's picture must be painted again.
            mustPaint = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
            {
                mouseDown = true;
                EventSystem::PointerDown(MousePointer, FromWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves without the button held are dropped, so hovering makes no pointer events.
            if (mouseDown)
            {
                EventSystem::PointerMove(MousePointer, FromWindow(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so each PointerUp of the mouse has
            // its PointerDown. Other buttons do not end a left press.
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown)
            {
                mouseDown = false;
                EventSystem::PointerUp(MousePointer, FromWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
        {
            int x = 0;
            int y = 0;
            Sdl().SDL_GetMouseState(&x, &y);
            // SDL marks reversed scrolling instead of correcting it: a flipped wheel y of 1 is
            // passed on as -1, so that the sign means the same for both directions.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            EventSystem::Scroll(FromWindow(x, y), {flip * static_cast<float>(event.wheel.x),
                                                   flip * static_cast<float>(event.wheel.y)});
            break;
        }
        case SDL_TEXTINPUT:
            EventSystem::TextInput(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Backspace makes no text event, so it is taken from the key itself. A held key
            // repeats SDL_KEYDOWN, and each repeat deletes again.
            if (event.key.keysym.sym == SDLK_BACKSPACE)
            {
                EventSystem::DeleteBackward();
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            // Folds SDL's 64-bit finger id into a small pointer id above the mouse's: finger 1003
            // becomes pointer 1 + 3 = 4. The same finger gets the same id from down to up.
            const int pointer = FirstFingerPointer + static_cast<int>(event.tfinger.fingerId % 1000);
            // Touch positions come as fractions from 0 to 1 with y down: a y of 0.25 on a screen
            // 1000 pixels high becomes 750 from the bottom.
            const Vector2 position{event.tfinger.x * static_cast<float>(Screen::Width()),
                                   (1 - event.tfinger.y) * static_cast<float>(Screen::Height())};
            if (event.type == SDL_FINGERDOWN)
            {
                EventSystem::PointerDown(pointer, position);
            }
            else if (event.type == SDL_FINGERMOTION)
            {
                EventSystem::PointerMove(pointer, position);
            }
            else
            {
                EventSystem::PointerUp(pointer, position);
            }
            break;
        }
        default:
            break;
        }
    }
}

void WindowBackend::Impl::Draw()
{
    const auto items = BuildDrawList();
    auto signature = detail::FrameSignature(items);
    // Both conditions are needed: the signature knows only what the scenes show, while mustPaint
    // stands for the window having lost its picture although the scenes are unchanged.
    if (!mustPaint && signature == shownSignature)
    {
        return;
    }
    mustPaint = false;
    shownSignature = std::move(signature);
    ++paintedFrames;
    Sdl().SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    Sdl().SDL_RenderClear(renderer);
    painter->Paint(items);
    if (keepFrames)
    {
        int width = 0;
        int height = 0;
        // The output size is in the window's real pixels and not in the logical ones, so the kept
        // picture has the size of the window.
        Sdl().SDL_GetRendererOutputSize(renderer, &width, &height);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                         4);
        // Must come before SDL_RenderPresent, after which the back buffer's contents are no longer
        // defined. A failed read keeps the previous lastFrame and still presents the frame.
        if (Sdl().SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) == 0)
        {
            for (std::size_t i = 3; i < pixels.size(); i += 4)
            {
                pixels[i] = 255;
            }
            lastFrame = std::make_shared<Texture2D>("WindowFrame", width, height, std::move(pixels));
        }
        else
        {
            Log::Warning(fmt::format("WindowBackend: cannot read the frame back: {}", Sdl().SDL_GetError()));
        }
    }
    Sdl().SDL_RenderPresent(renderer);
}

} // namespace Engine
