/*
 * Turns one SDL keyboard event into the host's own KeyPress. keyPressOf takes the name from
 * keyNameOf, which tries the number pad by scancode and then everything else by keycode, and adds
 * the modifier and repeat bits of the same event. isModifierOnly is a separate test on the keycode
 * alone. No state is kept between calls, so the answer depends on nothing but the event.
 */
#include "host/window/sdl_key_press.h"

#include <SDL.h>

namespace linefigs {

namespace {
// Other doubles as the answer for a key that is not on the pad, and sends keyNameOf on to the
// keycode. Pad keys not listed here, such as plus and minus, match nothing there either and stay
// Other.
KeyName padKeyName(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_0:
            return KeyName::Pad0;
        case SDL_SCANCODE_KP_1:
            return KeyName::Pad1;
        case SDL_SCANCODE_KP_2:
            return KeyName::Pad2;
        case SDL_SCANCODE_KP_3:
            return KeyName::Pad3;
        case SDL_SCANCODE_KP_4:
            return KeyName::Pad4;
        case SDL_SCANCODE_KP_5:
            return KeyName::Pad5;
        case SDL_SCANCODE_KP_6:
            return KeyName::Pad6;
        case SDL_SCANCODE_KP_7:
            return KeyName::Pad7;
        case SDL_SCANCODE_KP_8:
            return KeyName::Pad8;
        case SDL_SCANCODE_KP_9:
            return KeyName::Pad9;
        case SDL_SCANCODE_KP_PERIOD:
            return KeyName::PadPeriod;
        case SDL_SCANCODE_KP_ENTER:
            return KeyName::PadEnter;
        default:
            return KeyName::Other;
    }
}

KeyName keyNameOf(const SDL_Keysym& keysym) {
    // The number pad by its place, since what its keys are called changes
    // with Num Lock.
    if (const KeyName pad = padKeyName(keysym.scancode); pad != KeyName::Other) return pad;
    const SDL_Keycode sym = keysym.sym;
    // SDL's keycodes for letters are the lower-case ASCII codes even while Shift is held, so one
    // range is enough.
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyName::Letter;
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        // Relies on F1 to F12 standing in unbroken order in KeyName, as they do in SDL: for F5 the
        // difference is 4, which gives the fourth name after F1.
        return static_cast<KeyName>(static_cast<int>(KeyName::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
        case SDLK_ESCAPE:
            return KeyName::Escape;
        case SDLK_RETURN:
            return KeyName::Enter;
        case SDLK_BACKSPACE:
            return KeyName::Backspace;
        case SDLK_TAB:
            return KeyName::Tab;
        case SDLK_UP:
            return KeyName::Up;
        case SDLK_DOWN:
            return KeyName::Down;
        case SDLK_LEFT:
            return KeyName::Left;
        case SDLK_RIGHT:
            return KeyName::Right;
        case SDLK_HOME:
            return KeyName::Home;
        case SDLK_END:
            return KeyName::End;
        case SDLK_PAGEUP:
            return KeyName::PageUp;
        case SDLK_PAGEDOWN:
            return KeyName::PageDown;
        case SDLK_INSERT:
            return KeyName::Insert;
        case SDLK_DELETE:
            return KeyName::Del;
        case SDLK_PAUSE:
            return KeyName::Pause;
        default:
            return KeyName::Other;
    }
}

}  // namespace

KeyPress keyPressOf(const SDL_KeyboardEvent& event) {
    const Uint16 mod = event.keysym.mod;
    KeyPress press;
    press.name = keyNameOf(event.keysym);
    // The narrowing to char loses nothing, because Letter is given only to keycodes from a to z.
    if (press.name == KeyName::Letter) press.letter = static_cast<char>(event.keysym.sym);
    press.ctrl = (mod & KMOD_CTRL) != 0;
    // KMOD_MODE is AltGr, which counts as Alt here.
    press.alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
    press.shift = (mod & KMOD_SHIFT) != 0;
    press.numLock = (mod & KMOD_NUM) != 0;
    press.repeat = event.repeat != 0;
    return press;
}

// keyPressOf names these keys Other, like many ordinary keys, so its result cannot answer this
// question.
bool isModifierOnly(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

}  // namespace linefigs
