#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linefigs {

// How the picture reaches the terminal: coloured block symbols, or real pixels
// through one of the image protocols.
enum class PictureMode : std::uint8_t { Symbols, Sixels, Kitty, Iterm2 };

// The colours symbols are drawn in.
enum class ColourDepth : std::uint8_t { TrueColour, Colours256, Colours16, None };

// What the terminal is known to understand.
struct TerminalAbilities {
    bool trueColour = false;
    bool colours256 = false;
    bool colours16 = false;
    bool sixels = false;
    bool kitty = false;
    bool iterm2 = false;
    bool remote = false;       // at the far end of an SSH link
    bool multiplexer = false;  // inside tmux or screen, which show no images of their own
    bool answered = false;     // sixels and kitty come from the terminal's own answer
    bool titles = false;       // takes a window title (OSC 2)
};

struct TerminalStyle {
    PictureMode picture = PictureMode::Symbols;
    ColourDepth colours = ColourDepth::None;

    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// The mode --terminal-mode names; nullopt for "auto" and anything unknown.
std::optional<PictureMode> pictureModeNamed(std::string_view name);

// The name --terminal-mode gives a picture mode.
std::string_view nameOf(PictureMode mode);

// Real pixels when the terminal has them (kitty first, then sixels; iTerm2
// images only when asked for, as they are large) and is not reached over SSH,
// where only symbols are cheap enough; else symbols in the richest colours it
// has. `requested` overrides the picture mode unless the terminal is known
// not to show it (a multiplexer, or its answer lacks it): then symbols are
// drawn and `refusal`, when given, says why.
TerminalStyle chooseStyle(const TerminalAbilities& abilities, std::optional<PictureMode> requested,
                          std::string* refusal = nullptr);

}  // namespace linefigs
