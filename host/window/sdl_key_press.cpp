#include "host/window/sdl_key_press.h"

#include <SDL.h>

namespace linefigs {

namespace {
KeyName padKeyName(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_0:
            return KeyName::pad0;
        case SDL_SCANCODE_KP_1:
            return KeyName::pad1;
        case SDL_SCANCODE_KP_2:
            return KeyName::pad2;
        case SDL_SCANCODE_KP_3:
            return KeyName::pad3;
        case SDL_SCANCODE_KP_4:
            return KeyName::pad4;
        case SDL_SCANCODE_KP_5:
            return KeyName::pad5;
        case SDL_SCANCODE_KP_6:
            return KeyName::pad6;
        case SDL_SCANCODE_KP_7:
            return KeyName::pad7;
        case SDL_SCANCODE_KP_8:
            return KeyName::pad8;
        case SDL_SCANCODE_KP_9:
            return KeyName::pad9;
        case SDL_SCANCODE_KP_PERIOD:
            return KeyName::padPeriod;
        case SDL_SCANCODE_KP_ENTER:
            return KeyName::padEnter;
        default:
            return KeyName::other;
    }
}

KeyName keyNameOf(const SDL_Keysym& keysym) {
    // The number pad by its place, since what its keys are called changes
    // with Num Lock.
    if (const KeyName pad = padKeyName(keysym.scancode); pad != KeyName::other) return pad;
    const SDL_Keycode sym = keysym.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyName::letter;
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyName>(static_cast<int>(KeyName::f1) + (sym - SDLK_F1));
    }
    switch (sym) {
        case SDLK_ESCAPE:
            return KeyName::escape;
        case SDLK_RETURN:
            return KeyName::enter;
        case SDLK_BACKSPACE:
            return KeyName::backspace;
        case SDLK_TAB:
            return KeyName::tab;
        case SDLK_UP:
            return KeyName::up;
        case SDLK_DOWN:
            return KeyName::down;
        case SDLK_LEFT:
            return KeyName::left;
        case SDLK_RIGHT:
            return KeyName::right;
        case SDLK_HOME:
            return KeyName::home;
        case SDLK_END:
            return KeyName::end;
        case SDLK_PAGEUP:
            return KeyName::pageUp;
        case SDLK_PAGEDOWN:
            return KeyName::pageDown;
        case SDLK_INSERT:
            return KeyName::insert;
        case SDLK_DELETE:
            return KeyName::del;
        case SDLK_PAUSE:
            return KeyName::pause;
        default:
            return KeyName::other;
    }
}

}  // namespace

KeyPress keyPressOf(const SDL_KeyboardEvent& event) {
    const Uint16 mod = event.keysym.mod;
    KeyPress press;
    press.name = keyNameOf(event.keysym);
    if (press.name == KeyName::letter) press.letter = static_cast<char>(event.keysym.sym);
    press.ctrl = (mod & KMOD_CTRL) != 0;
    press.alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
    press.shift = (mod & KMOD_SHIFT) != 0;
    press.numLock = (mod & KMOD_NUM) != 0;
    press.repeat = event.repeat != 0;
    return press;
}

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
