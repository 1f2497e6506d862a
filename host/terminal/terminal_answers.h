#pragma once

#include <string>
#include <string_view>

namespace linefigs {

// What the program asks the terminal at the start: the kitty graphics query
// (a 1 x 1 image that is checked, never shown), then the primary device
// attributes, which nearly every terminal answers, so that answer ends the wait.
inline constexpr std::string_view abilityQuestion =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[c";

// What the terminal's answers say.
struct TerminalAnswers {
    bool complete = false;  // the device attributes have come
    bool sixels = false;    // they include 4
    bool kitty = false;     // the graphics query was answered OK
    std::string rest;       // anything else that came (keys typed meanwhile)
};

TerminalAnswers readAnswers(std::string_view input);

}  // namespace linefigs
