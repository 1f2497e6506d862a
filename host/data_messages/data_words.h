#pragma once

#include <string>
#include <string_view>

#include "support/reading_facts.h"

namespace linefigs {

// Plain words for what reading the coordinate file found, told beside the
// system's own report (which stays as it is). Each is one line without its
// line end, or empty when there is nothing to tell.

// Why the reading failed, e.g.
// "str4.DAT ends after 8 numbers at line 2; 1440 are needed (360 records of four)".
std::string dataFailureWords(const ReadingFacts& facts);

// Items that are not numbers, which still read as the rules say, e.g.
// "str4.DAT: 1440 items are not numbers; the first, "foo" at line 1, column 1, reads as 0".
std::string notNumbersWords(const ReadingFacts& facts);

// Several files whose names differ only in letter case, where the name asked
// for is not, e.g. "STR4.DAT and STR4.dat differ only in letter case; reading STR4.DAT".
std::string namesAlikeWords(const ReadingFacts& facts);

// An item's text as it can be shown on one line: quoted, control and
// non-ASCII bytes escaped, a long one cut short.
std::string quotedItem(std::string_view text);

}  // namespace linefigs
