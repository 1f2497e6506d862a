/*
 * Joins the figure's name and start time into a title, with the frozen mark last.
 */
#include "host/figures/figure_title.h"

namespace linefigs {

std::string figureTitle(const FigureIdentity& figure, bool frozen) {
    std::string words = figureName(figure) + " (started " + startTimeText(figure.startTime) + ")";
    if (frozen) words += ", frozen";
    return words;
}

}  // namespace linefigs
