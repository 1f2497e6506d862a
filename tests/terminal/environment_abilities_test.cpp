#include "host/terminal/environment_abilities.h"

#include <gtest/gtest.h>

namespace linefigs {
namespace {

// A title sequence sent to a terminal without titles shows up as text on its screen.
TEST(TerminalTitles, AreSentOnlyWhereTheTerminalHasOne) {
    for (const char* term :
         {"xterm", "xterm-256color", "xterm-kitty", "mlterm", "tmux-256color",
          "screen.xterm-256color", "foot", "alacritty", "rxvt-unicode", "vte-256color"}) {
        EXPECT_TRUE(takesTitle(term)) << term;
    }
    for (const char* term : {"", "dumb", "linux", "linux-16color", "vt100", "vt220", "ansi",
                             "cons25", "sun", "hurd"}) {
        EXPECT_FALSE(takesTitle(term)) << term;
    }
}

}  // namespace
}  // namespace linefigs
