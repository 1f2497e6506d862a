#include "host/window/window_events.h"

#include <SDL.h>

#include <algorithm>

#include "host/input/key_mapping.h"
#include "host/window/sdl_key_press.h"
#include "host/window/sdl_video.h"
#include "support/keyboard.h"

namespace linefigs {

WindowEvents::WindowEvents(Keyboard& keyboard, SdlVideo& video, std::function<void()> screenshot,
                           std::function<void()> svgPicture, std::function<void()> copy)
    : keyboard_(&keyboard),
      video_(video),
      screenshot_(std::move(screenshot)),
      svgPicture_(std::move(svgPicture)),
      copy_(std::move(copy)),
      lastFetch_(Clock::now()) {
    // Pointer and touch input mean nothing here; not even waking up for them.
    for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                              SDL_MOUSEWHEEL, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_EventState(type, SDL_IGNORE);
    }
    SDL_StartTextInput();
}

void WindowEvents::fetch() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        handle(event);
    lastFetch_ = Clock::now();
}

void WindowEvents::waitFor(Clock::duration timeout) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    SDL_Event event;
    // SDL 2.26 on X11 may report no event at the first SDL_PollEvent after
    // an interrupted wait, so the event the wait hands back is handled here.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(ms, 1, 1000))) != 0) {
        handle(event);
        fetch();
    } else {
        // The wait fetched whatever there was, and found nothing.
        lastFetch_ = Clock::now();
    }
}

void WindowEvents::sleepUntil(Clock::time_point until) {
    if (video_.sleepUntil(until)) fetch();
}

void WindowEvents::dropKeys() {
    // Keys the window system holds but SDL has not fetched yet go too; SDL
    // still notes which are down, so their repeats are known as repeats.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

void WindowEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_TEXTINPUT: {
            const SDL_Keymod mod = SDL_GetModState();
            for (const Key key : keysForText(event.text.text, (mod & KMOD_CTRL) != 0,
                                             (mod & (KMOD_ALT | KMOD_MODE)) != 0)) {
                keyboard_->push(key);
            }
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            video_.dropTextures();
            redraw_ = true;
            break;
        default:
            break;
    }
}

void WindowEvents::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            video_.updateRefreshPeriod();
            redraw_ = true;
            break;
        // What was shown is gone or no longer fits: show it again.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            redraw_ = true;
            break;
        default:
            break;
    }
}

void WindowEvents::handleKeyDown(const SDL_KeyboardEvent& event) {
    const KeyAction action = actionFor(keyPressOf(event));
    switch (action.kind) {
        case KeyAction::Kind::Key:
            keyboard_->push(action.key);
            break;
        case KeyAction::Kind::BreakRequest:
            keyboard_->requestBreak();
            break;
        case KeyAction::Kind::ToggleFullscreen:
            video_.toggleFullscreen();
            redraw_ = true;
            return;
        case KeyAction::Kind::Screenshot:
            screenshot_();
            return;
        case KeyAction::Kind::SvgPicture:
            svgPicture_();
            return;
        case KeyAction::Kind::CopyFigure:
            if (copy_) copy_();
            return;
        case KeyAction::Kind::None:
            break;
    }
    // A key held down since before goes on repeating; only a fresh press counts.
    if (!isModifierOnly(event) && event.repeat == 0) keyPressed_ = true;
}

}  // namespace linefigs
