#include "host/terminal/terminal_style.h"

namespace linefigs {

std::optional<PictureMode> pictureModeNamed(std::string_view name) {
    for (const PictureMode mode :
         {PictureMode::symbols, PictureMode::sixels, PictureMode::kitty, PictureMode::iterm2}) {
        if (name == nameOf(mode)) return mode;
    }
    return std::nullopt;
}

std::string_view nameOf(PictureMode mode) {
    switch (mode) {
        case PictureMode::sixels:
            return "sixels";
        case PictureMode::kitty:
            return "kitty";
        case PictureMode::iterm2:
            return "iterm2";
        case PictureMode::symbols:
            break;
    }
    return "symbols";
}

namespace {
// Why the terminal cannot show `mode`, or "" when it may.
std::string cannotShow(const TerminalAbilities& abilities, PictureMode mode) {
    if (mode == PictureMode::symbols) return {};
    if (abilities.multiplexer) return "the multiplexer (tmux or screen) does not pass images on";
    if (!abilities.answered) return {};
    if (mode == PictureMode::sixels && !abilities.sixels) {
        return "the terminal's device attributes do not include sixels";
    }
    if (mode == PictureMode::kitty && !abilities.kitty) {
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
        style.picture = PictureMode::symbols;
    } else if (abilities.kitty) {
        style.picture = PictureMode::kitty;
    } else if (abilities.sixels) {
        style.picture = PictureMode::sixels;
    }
    if (abilities.trueColour) {
        style.colours = ColourDepth::trueColour;
    } else if (abilities.colours256) {
        style.colours = ColourDepth::colours256;
    } else if (abilities.colours16) {
        style.colours = ColourDepth::colours16;
    }
    return style;
}

}  // namespace linefigs
