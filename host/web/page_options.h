#pragma once

// What a web page's address asks for: the command-line options the option
// table marks for the page, under their names without "--", e.g. "?speed=2&start-time=12:00:37" or,
// for a run compared with a headless screenshot, "?polls=362&key=0:1&scale=1".

#include <optional>
#include <string>
#include <string_view>

#include "host/options/options.h"

namespace linefigs {

struct PageOptions {
    // What the page's parameters of the option table set (keys in poll order).
    HostOptions host;
    // One CSS pixel per screen pixel at the page's top left, without a border.
    bool oneToOne = false;
    // A coordinate file to fetch, relative to the page, instead of the bundled one.
    std::string dataUrl;
};

struct PageOptionsResult {
    std::optional<PageOptions> options;
    std::string error;  // when options is empty: what was wrong, in plain words
};

// `query` is the address's search part, with or without its leading "?".
// Parameters of other names are left alone, as pages often carry some; a
// parameter that holds a control character (a NUL included) is refused, as
// what is shown of it and what is fetched could differ.
PageOptionsResult parsePageQuery(std::string_view query);

// The name a coordinate file at `url` is known by in the page's messages:
// the last part of its path as the address writes it ("heart.dat" for
// "files/heart.dat?v=2"), or "str4.DAT" when it names none ("https://example.org/").
std::string fileNameOfUrl(std::string_view url);

// The name a file of the user's (Open file…, a drop) is kept and told by:
// its own, with any "/" made "_" so that it stays one name in one folder.
std::string userFileName(std::string_view name);

}  // namespace linefigs
