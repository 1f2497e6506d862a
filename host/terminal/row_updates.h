#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One cell of a printed row: where its character lies in the row, and the
// attributes it is drawn with.
struct PrintedCell {
    std::size_t glyph = 0;  // its character: bytes glyph..end-1
    std::size_t end = 0;
    std::size_t attributes = 0;  // index into PrintedRow::attributes
};

// A row as a terminal draws it, cell by cell. Each entry of `attributes` is the
// parameters of one SGR sequence that sets a cell's attributes from the reset
// state ("" for none).
struct PrintedRow {
    std::vector<PrintedCell> cells;
    std::vector<std::string> attributes;

    std::string_view attributesOf(std::size_t cell) const {
        return attributes[cells[cell].attributes];
    }
};

// The cells of one printed row, or nullopt when it holds anything but SGR
// sequences and one-column characters (then the row can only be sent whole).
std::optional<PrintedRow> splitCells(std::string_view row);

// Keeps the rows of the symbol picture the terminal shows, so that a new
// picture costs only what differs from them: the changed runs of cells of the
// changed rows.
class RowUpdates {
  public:
    // `frame` is a picture as chafa prints it: rows separated by '\n'. Appends
    // to `out` what brings the terminal from the rows shown to these (the
    // picture's top left cell is `left`, `top`, 0-based). Returns the number of
    // rows that changed.
    int update(std::string_view frame, int left, int top, std::string& out);
    // The terminal no longer shows the rows (cleared, resized): send all next time.
    void forget() { shown_.clear(); }

  private:
    struct Row {
        std::string text;
        std::optional<PrintedRow> cells;
    };

    void sendRow(const Row& row, int left, int y, std::string& out) const;
    void sendChanges(const Row& before, const Row& now, int left, int y, std::string& out) const;

    std::vector<Row> shown_;
    int left_ = -1;
    int top_ = -1;
};

// The cursor move to a 0-based cell.
void appendCursorMove(std::string& out, int column, int row);
