#pragma once

#include <cstdint>
#include <optional>

#include "app/platform.h"
#include "support/keyboard.h"

namespace linefigs {

struct FigureProgram;

// Every keyboard poll of the program goes through here, so the platform sees
// each one first. nullopt when the platform stops the run.
std::optional<KeyString> pollKey(FigureProgram& program, PollPurpose purpose);

enum class KeyCheck : std::uint8_t { CarryOn, Escape, Stop };

// The poll after every drawing and pause step: space freezes, Esc leaves.
KeyCheck keyCheck(FigureProgram& program, PollPurpose purpose);

// Waits for the next space; every other key, Esc included, is swallowed.
// false when the platform stops the run meanwhile.
bool freeze(FigureProgram& program);

}  // namespace linefigs
