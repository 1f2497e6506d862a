#include "host/terminal/terminal_style.h"

std::optional<PictureMode> pictureModeNamed(std::string_view name) {
    if (name == "symbols") return PictureMode::symbols;
    if (name == "sixels") return PictureMode::sixels;
    if (name == "kitty") return PictureMode::kitty;
    if (name == "iterm2") return PictureMode::iterm2;
    return std::nullopt;
}

TerminalStyle chooseStyle(const TerminalAbilities& abilities,
                          std::optional<PictureMode> requested) {
    TerminalStyle style;
    if (requested) {
        style.picture = *requested;
    } else if (abilities.remote) {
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
