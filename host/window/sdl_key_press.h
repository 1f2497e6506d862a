#pragma once

// A key press as SDL reports it, in the window's own terms (see key_mapping.h).

#include "host/input/key_mapping.h"

struct SDL_KeyboardEvent;

namespace linefigs {

KeyPress keyPressOf(const SDL_KeyboardEvent& event);

// True for a key that only changes what other keys mean (Ctrl, Shift, the
// locks): pressing it alone is no key press a waiting report answers to.
bool isModifierOnly(const SDL_KeyboardEvent& event);

}  // namespace linefigs
