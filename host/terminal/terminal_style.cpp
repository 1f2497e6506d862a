/*
 * Settles how the figures are drawn on a terminal from what is known of it, and turns picture
 * modes into names and back. A requested mode is held against the abilities and is either taken or
 * refused with a reason; without a request the abilities alone pick it. The colour depth is chosen
 * apart from that, whichever mode wins.
 */
#include "host/terminal/terminal_style.h"

namespace linefigs {

std::optional<PictureMode> pictureModeNamed(std::string_view name) {
    // Names are compared through nameOf(), so both directions agree; a mode missing from this list
    // could not be asked for by name.
    for (const PictureMode mode :
         {PictureMode::Symbols, PictureMode::Sixels, PictureMode::Kitty, PictureMode::Iterm2}) {
        if (name == nameOf(mode)) return mode;
    }
    return std::nullopt;
}

std::string_view nameOf(PictureMode mode) {
    switch (mode) {
        case PictureMode::Sixels:
            return "sixels";
        case PictureMode::Kitty:
            return "kitty";
        case PictureMode::Iterm2:
            return "iterm2";
        case PictureMode::Symbols:
            break;
    }
    return "symbols";
}

namespace {
// Why the terminal cannot show `mode`, or "" when it may.
std::string cannotShow(const TerminalAbilities& abilities, PictureMode mode) {
    if (mode == PictureMode::Symbols) return {};
    if (abilities.multiplexer) return "the multiplexer (tmux or screen) does not pass images on";
    // Without an answer a false sixels or kitty flag proves nothing, so the request is believed.
    if (!abilities.answered) return {};
    if (mode == PictureMode::Sixels && !abilities.sixels) {
        return "the terminal's device attributes do not include sixels";
    }
    if (mode == PictureMode::Kitty && !abilities.kitty) {
        return "the terminal did not answer the kitty graphics query";
    }
    return {};
}
}  // namespace

TerminalStyle chooseStyle(const TerminalAbilities& abilities, std::optional<PictureMode> requested,
                          std::string* refusal) {
    TerminalStyle style;
    if (requested) {
        const std::string why = cannotShow(abilities, *requested);
        if (why.empty()) {
            style.picture = *requested;
        } else if (refusal != nullptr) {
            *refusal = "--terminal-mode " + std::string(nameOf(*requested)) +
                       " cannot show here: " + why + "; drawing with symbols";
        }
    } else if (abilities.remote || abilities.multiplexer) {
        // This is already the default; the branch is here to keep a remote terminal that has kitty
        // or sixels from reaching the tests below.
        style.picture = PictureMode::Symbols;
    } else if (abilities.kitty) {
        style.picture = PictureMode::Kitty;
    } else if (abilities.sixels) {
        style.picture = PictureMode::Sixels;
    }
    if (abilities.trueColour) {
        style.colours = ColourDepth::TrueColour;
    } else if (abilities.colours256) {
        style.colours = ColourDepth::Colours256;
    } else if (abilities.colours16) {
        style.colours = ColourDepth::Colours16;
    }
    return style;
}

}  // namespace linefigs
