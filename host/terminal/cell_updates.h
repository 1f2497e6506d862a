#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "host/terminal/cell_picture.h"
#include "host/terminal/terminal_style.h"

namespace linefigs {

// Keeps the cells the terminal shows, so that a new picture costs only the
// runs of cells that changed, with colours set only where they change.
class CellUpdates {
  public:
    explicit CellUpdates(ColourDepth colours) : colours_(colours) {}

    // Appends to `out` what brings the terminal from the cells shown to those
    // of `picture`, whose top left cell is `left`, `top` (0-based). Returns
    // the number of cells sent.
    int update(const CellPicture& picture, int left, int top, std::string& out);
    // The terminal no longer shows the cells (cleared, resized): send all next time.
    void forget() { shown_.clear(); }

    // The whole picture as lines of text, each ended by "\r\n", for a screen
    // whose cursor stands at the start of a line.
    std::string lines(const CellPicture& picture);

  private:
    struct Pen {
        int foreground = -1;  // RGBI, or -1 when not known
        int background = -1;
    };
    void send(const TerminalCell& cell, Pen& pen, std::string& out) const;
    static int penOf(const TerminalCell& cell);

    struct Segment {
        int pen;
        int row;
        int first;  // columns first..last
        int last;
    };
    std::vector<Segment> segments_;

    ColourDepth colours_;
    std::vector<TerminalCell> shown_;
    int shownColumns_ = 0;
    int left_ = -1;
    int top_ = -1;
};

// The cursor move to a 0-based cell.
void appendCursorMove(std::string& out, int column, int row);
// The shortest move there from `fromColumn`, `fromRow` (-1 when not known).
void appendShortestMove(std::string& out, int fromColumn, int fromRow, int column, int row);

}  // namespace linefigs
