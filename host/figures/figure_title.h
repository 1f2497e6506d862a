#pragma once

#include <string>

#include "host/figures/figure_identity.h"

namespace linefigs {

// The words every front end names the figure on show with, in its title or
// its text alternative: "TriAng figure 4 (started 12:00:37)", and ", frozen"
// while it is.
std::string figureTitle(const FigureIdentity& figure, bool frozen);

}  // namespace linefigs
