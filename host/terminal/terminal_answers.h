#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace linefigs {

// What the program asks the terminal at the start: the kitty graphics query
// (a 1 x 1 image that is checked, never shown), the largest sixel image it
// takes, then the primary device attributes, which nearly every terminal
// answers, so that answer ends the wait.
inline constexpr std::string_view abilityQuestion =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[?2;1;0S"
    "\x1b[c";

// The shades of the terminal's 16 pens, asked only of a terminal known to
// take sixels (others may print the question), and the device attributes again.
std::string penQuestion();

// What the terminal's answers say.
struct TerminalAnswers {
    bool complete = false;  // the device attributes have come
    bool sixels = false;    // they include 4
    bool kitty = false;     // the graphics query was answered OK
    // The largest sixel image, 0 x 0 when the terminal did not tell.
    int sixelWidth = 0;
    int sixelHeight = 0;
    // Each pen's shade as 0xRRGGBB, -1 when the terminal did not tell.
    std::array<std::int32_t, 16> pens{-1, -1, -1, -1, -1, -1, -1, -1,
                                      -1, -1, -1, -1, -1, -1, -1, -1};
    std::string rest;  // anything else that came (keys typed meanwhile)
};

TerminalAnswers readAnswers(std::string_view input);

}  // namespace linefigs
