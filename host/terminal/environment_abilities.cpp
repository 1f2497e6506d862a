/*
 * Works out what the terminal can do from environment variables alone, without asking the
 * terminal. Colour and image abilities come from libchafa's match on the whole environment, the
 * remote and multiplexer flags from single variables, and the title flag from TERM's name.
 */
#include "host/terminal/environment_abilities.h"

#include <chafa.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace linefigs {

namespace {
bool setInEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
}  // namespace

TerminalAbilities environmentAbilities() {
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
    TerminalAbilities a;
    a.trueColour = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT);
    a.colours256 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256);
    a.colours16 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16);
    a.sixels = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
    a.kitty = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
    a.iterm2 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE);
    // Our reference is dropped only after the last query on info.
    chafa_term_info_unref(info);
    a.remote = setInEnvironment("SSH_CONNECTION") || setInEnvironment("SSH_CLIENT") ||
               setInEnvironment("SSH_TTY");
    const char* term = std::getenv("TERM");
    // ssh passes TERM on but not TMUX, so a name like "screen-256color" still reveals a
    // multiplexer on the near side.
    a.multiplexer = setInEnvironment("TMUX") || setInEnvironment("STY") ||
                    (term != nullptr && (std::string_view(term).starts_with("screen") ||
                                         std::string_view(term).starts_with("tmux")));
    // A string_view must not be built from null, so an unset TERM becomes "", which takes no
    // title.
    a.titles = takesTitle(term != nullptr ? term : "");
    return a;
}

bool takesTitle(std::string_view term) {
    if (term.empty() || term == "dumb" || term == "ansi" || term == "cons25") return false;
    for (std::string_view console : {"linux", "cons", "wsvt", "pcvt", "sun", "hurd"}) {
        if (term.starts_with(console)) return false;
    }
    // vt100, vt220, …, but not vte, the library of GNOME's terminals.
    return !(term.starts_with("vt") && term.size() > 2 && term[2] >= '0' && term[2] <= '9');
}

}  // namespace linefigs
