#include "host/terminal/cell_updates.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "host/terminal/sgr_colours.h"

namespace linefigs {

namespace {
constexpr std::string_view resetAttributes = "\x1b[0m";
// Unchanged cells up to this many between two changed runs are sent again:
// a cursor move costs more.
constexpr int mergeGap = 2;
// The pen's foreground after "39".
constexpr int defaultForeground = 16;

// The block symbol of each set of quadrants (bit 0 top left, 1 top right,
// 2 bottom left, 3 bottom right), in UTF-8.
constexpr std::array<std::string_view, 16> quadrantSymbols = {
    " ",      "\u2598", "\u259d", "\u2580", "\u2596", "\u258c", "\u259e", "\u259b",
    "\u2597", "\u259a", "\u2590", "\u259c", "\u2584", "\u2599", "\u259f", "\u2588",
};
}  // namespace

void appendCursorMove(std::string& out, int column, int row) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

// Cells of one pen need no colour change between them.
int CellUpdates::penOf(const TerminalCell& cell) {
    const bool blank = cell.text == 0 && cell.quadrants == 0;
    return (blank ? defaultForeground : cell.foreground) * 16 + cell.background;
}

// The cursor is at `fromColumn`, `fromRow` (-1: not known).
void appendShortestMove(std::string& out, int fromColumn, int fromRow, int column, int row) {
    if (row == fromRow && column == fromColumn) return;
    if (row == fromRow && fromColumn >= 0) {
        const int by = column - fromColumn;
        out += "\x1b[";
        if (by != 1 && by != -1) out += std::to_string(by > 0 ? by : -by);
        out += by > 0 ? 'C' : 'D';
        return;
    }
    appendCursorMove(out, column, row);
}

void CellUpdates::send(const TerminalCell& cell, Pen& pen, std::string& out) const {
    const bool blank = cell.text == 0 && cell.quadrants == 0;
    if (colours_ != ColourDepth::None) {
        std::string parameters;
        // A blank has the default foreground, so that the cell ends up the
        // same whatever was drawn before it; "39" is the shortest to send.
        const int foreground = blank ? defaultForeground : cell.foreground;
        if (pen.foreground != foreground) {
            parameters = blank ? "39" : colourParameters(colours_, cell.foreground, false);
            pen.foreground = foreground;
        }
        if (pen.background != cell.background) {
            if (!parameters.empty()) parameters += ';';
            parameters += colourParameters(colours_, cell.background, true);
            pen.background = cell.background;
        }
        if (!parameters.empty()) {
            out += "\x1b[";
            out += parameters;
            out += 'm';
        }
    }
    if (cell.text != 0) {
        out += cell.text;
    } else {
        out += quadrantSymbols[cell.quadrants & 0xfu];
    }
}

int CellUpdates::update(const CellPicture& picture, int left, int top, std::string& out) {
    const int columns = picture.columns();
    const std::vector<TerminalCell>& cells = picture.cells();
    if (left != left_ || top != top_ || columns != shownColumns_ || shown_.size() != cells.size()) {
        shown_.clear();
        left_ = left;
        top_ = top;
        shownColumns_ = columns;
    }
    const bool all = shown_.empty();
    const auto changed = [&](std::size_t i) { return all || !(shown_[i] == cells[i]); };
    // Runs of changed cells that share a foreground, taking in short gaps of
    // unchanged cells with it too; sent grouped by foreground, so that each
    // colour is set about once a picture.
    segments_.clear();
    for (int row = 0; row < picture.rows(); ++row) {
        const std::size_t base = static_cast<std::size_t>(row) * columns;
        int k = 0;
        while (k < columns) {
            if (!changed(base + k)) {
                ++k;
                continue;
            }
            const int pen = penOf(cells[base + k]);
            int last = k;
            for (int j = k + 1; j < columns && j - last <= mergeGap + 1; ++j) {
                if (penOf(cells[base + j]) != pen) break;
                if (changed(base + j)) last = j;
            }
            segments_.push_back({pen, row, k, last});
            k = last + 1;
        }
    }
    std::stable_sort(segments_.begin(), segments_.end(),
                     [](const Segment& a, const Segment& b) { return a.pen < b.pen; });
    Pen pen;
    int cursorRow = -1;
    int cursorColumn = -1;
    int sent = 0;
    for (const Segment& segment : segments_) {
        appendShortestMove(out, cursorColumn, cursorRow, left + segment.first, top + segment.row);
        const std::size_t base = static_cast<std::size_t>(segment.row) * columns;
        for (int j = segment.first; j <= segment.last; ++j)
            send(cells[base + j], pen, out);
        sent += segment.last - segment.first + 1;
        cursorRow = top + segment.row;
        cursorColumn = left + segment.last + 1;
    }
    shown_ = cells;
    // Whatever is sent next must not find colours left set.
    if (sent > 0 && colours_ != ColourDepth::None) out += resetAttributes;
    return sent;
}

std::string CellUpdates::lines(const CellPicture& picture) {
    std::string out;
    const std::vector<TerminalCell>& cells = picture.cells();
    for (int row = 0; row < picture.rows(); ++row) {
        Pen pen;
        for (int column = 0; column < picture.columns(); ++column)
            send(cells[static_cast<std::size_t>(row) * picture.columns() + column], pen, out);
        if (colours_ != ColourDepth::None) out += resetAttributes;
        out += "\r\n";
    }
    return out;
}

}  // namespace linefigs
