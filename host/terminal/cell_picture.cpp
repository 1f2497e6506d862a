#include "host/terminal/cell_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/terminal/screen_text_cells.h"
#include "screen/picture.h"

namespace linefigs {

namespace {
constexpr int textCellPixels = 8;

// Start of each of `parts` equal parts of `length` pixels, every part at least
// one pixel wide, and `length` at the end.
std::vector<int> partStarts(int parts, int length) {
    std::vector<int> starts(static_cast<std::size_t>(parts) + 1);
    for (int i = 0; i < parts; ++i)
        starts[i] = std::min(length - 1, i * length / parts);
    starts[parts] = length;
    return starts;
}

// The cells (0-based) whose centres lie in pixels [from, to) of `length`
// pixels split into `cells` cells: first and one past the last.
std::pair<int, int> cellsCentredIn(int from, int to, int cells, int length) {
    // Cell k's centre (k + 1/2) * length / cells lies in [from, to) when
    // 2 * from * cells <= (2k + 1) * length < 2 * to * cells.
    const auto firstAtOrAfter = [&](int pixel) {
        const long long n = 2LL * pixel * cells - length;
        const long long d = 2LL * length;
        return static_cast<int>(n <= 0 ? 0 : (n + d - 1) / d);
    };
    return {std::min(cells, firstAtOrAfter(from)), std::min(cells, firstAtOrAfter(to))};
}
}  // namespace

void CellPicture::setSize(int columns, int rows) {
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    valid_ = false;
}

void CellPicture::update(const Screen& screen) {
    const int width = screen.width();
    if (width == 0) return;
    const std::size_t count = static_cast<std::size_t>(columns_) * rows_;
    if (!valid_ || width != width_ || screen.mode() != mode_ || screen.colourSelect() != select_ ||
        symbols_.size() != count) {
        width_ = width;
        mode_ = screen.mode();
        select_ = screen.colourSelect();
        symbols_.assign(count, {});
        dirty_.assign(count, true);
        pixels_.assign(screen.pixels(),
                       screen.pixels() + static_cast<std::size_t>(width) * Screen::height);
        subColumnStart_ = partStarts(2 * columns_, width);
        subRowStart_ = partStarts(2 * rows_, Screen::height);
        valid_ = true;
    } else {
        markChanges(screen);
    }
    std::size_t index = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column, ++index) {
            if (!dirty_[index]) continue;
            dirty_[index] = false;
            symbols_[index] = cellAt(screen, column, row);
        }
    }
    cells_ = symbols_;
    placeText(screen);
}

// Copies the changed spans of the pixel rows and marks the cells they reach.
void CellPicture::markChanges(const Screen& screen) {
    const std::uint8_t* now = screen.pixels();
    for (int y = 0; y < Screen::height; ++y) {
        const std::uint8_t* is = now + static_cast<std::size_t>(y) * width_;
        std::uint8_t* was = pixels_.data() + static_cast<std::size_t>(y) * width_;
        if (std::memcmp(is, was, static_cast<std::size_t>(width_)) == 0) continue;
        int first = 0;
        while (is[first] == was[first])
            ++first;
        int last = width_ - 1;
        while (is[last] == was[last])
            --last;
        std::copy(is + first, is + last + 1, was + first);
        markPixels(y, first, last);
    }
}

void CellPicture::markPixels(int y, int first, int last) {
    // Every half cell takes in at least the pixel it starts at, so several can
    // share a pixel when there are more half cells than pixels.
    const auto firstPart = [](const std::vector<int>& starts, int pixel) {
        const auto end = starts.end() - 1;
        const auto at = std::lower_bound(starts.begin(), end, pixel);
        return static_cast<int>(at - starts.begin()) - (at != end && *at == pixel ? 0 : 1);
    };
    const auto lastPart = [](const std::vector<int>& starts, int pixel) {
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end() - 1, pixel) -
                                starts.begin()) -
               1;
    };
    const int from = firstPart(subColumnStart_, first) / 2;
    const int to = lastPart(subColumnStart_, last) / 2;
    for (int row = firstPart(subRowStart_, y) / 2; row <= lastPart(subRowStart_, y) / 2; ++row) {
        std::fill(dirty_.begin() + row * columns_ + from, dirty_.begin() + row * columns_ + to + 1,
                  true);
    }
}

std::uint8_t CellPicture::quadrantColour(int x0, int x1, int y0, int y1) const {
    std::array<int, 4> counts{};
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = x0; x < x1; ++x)
            ++counts[p[x] & 3u];
    }
    std::uint8_t best = 0;
    for (std::uint8_t k = 1; k < 4; ++k) {
        if (counts[k] > 0 && (best == 0 || counts[k] > counts[best])) best = k;
    }
    return best;
}

TerminalCell CellPicture::cellAt(const Screen& screen, int column, int row) const {
    std::array<std::uint8_t, 4> quadrant{};
    for (int q = 0; q < 4; ++q) {
        const int sx = 2 * column + (q & 1);
        const int sy = 2 * row + (q >> 1);
        quadrant[q] = quadrantColour(
            subColumnStart_[sx], std::max(subColumnStart_[sx] + 1, subColumnStart_[sx + 1]),
            subRowStart_[sy], std::max(subRowStart_[sy] + 1, subRowStart_[sy + 1]));
    }
    // The background is always colour 0, the foreground the commonest of the
    // drawn quadrants, which the others join: a cell where lines of two
    // colours meet shows one of them, and the terminal's background colour
    // never has to change, which keeps what is sent small.
    std::uint8_t foreground = 0;
    std::uint8_t mask = 0;
    for (int q = 0; q < 4; ++q) {
        if (quadrant[q] == 0) continue;
        mask |= static_cast<std::uint8_t>(1u << q);
        if (foreground == 0 || std::count(quadrant.begin(), quadrant.end(), quadrant[q]) >
                                   std::count(quadrant.begin(), quadrant.end(), foreground)) {
            foreground = quadrant[q];
        }
    }
    const std::uint8_t back = rgbiOfColour(screen, 0);
    return {0, mask, mask == 0 ? back : rgbiOfColour(screen, foreground), back};
}

namespace {
// The terminal row for each text row that has text (-1 for the others): the
// text rows' spacing kept, so that rows the screen spaces evenly (the menu's)
// stand evenly spaced at every size, each gap of d text rows the same number
// of terminal rows, and the whole placed where the rows' middles are. Should
// that stray more than a row from where a row's middle is (many rows in a
// small grid), each row goes to the terminal row holding its middle.
std::array<int, Screen::textRows> terminalRowsOfText(const std::vector<ScreenTextCell>& text,
                                                     int rows) {
    std::array<int, Screen::textRows> rowOf{};
    rowOf.fill(-1);
    std::vector<int> used;
    for (const ScreenTextCell& cell : text) {
        if (used.empty() || used.back() != cell.row) used.push_back(cell.row);
    }
    const double perTextRow = static_cast<double>(rows) / Screen::textRows;
    const auto middleOf = [&](int textRow) { return (textRow + 0.5) * perTextRow - 0.5; };
    const auto holdingMiddle = [&](int textRow) {
        return (textRow * textCellPixels + textCellPixels / 2) * rows / Screen::height;
    };
    std::vector<int> offsets(used.size(), 0);
    double shift = middleOf(used[0]);
    for (std::size_t k = 1; k < used.size(); ++k) {
        const auto gap = static_cast<int>(std::lround((used[k] - used[k - 1]) * perTextRow));
        offsets[k] = offsets[k - 1] + std::max(gap, 1);
        shift += middleOf(used[k]) - offsets[k];
    }
    const auto base = static_cast<int>(std::lround(shift / static_cast<double>(used.size())));
    bool near = true;
    for (std::size_t k = 0; k < used.size(); ++k) {
        const int row = base + offsets[k];
        near = near && row >= 0 && row < rows && std::abs(row - middleOf(used[k])) <= 1.0;
    }
    for (std::size_t k = 0; k < used.size(); ++k)
        rowOf[used[k]] = near ? base + offsets[k] : holdingMiddle(used[k]);
    return rowOf;
}
}  // namespace

// Each run of text cells on a text row goes to that row's terminal row (see
// terminalRowsOfText), its characters centred where the run is centred (so
// lines the screen centres stay centred whatever the grid's width); the other
// cells under the run are blanked. That needs a cell of its own for each
// character and a terminal row of its own for each text row with text.
void CellPicture::placeText(const Screen& screen) {
    textTooSmall_ = false;
    const std::vector<ScreenTextCell> text = screenTextCells(screen);
    if (text.empty()) return;
    const std::uint8_t textColour = screen.mode() == ScreenMode::TwoColour ? 1 : 3;
    const std::uint8_t foreground = rgbiOfColour(screen, textColour);
    const std::uint8_t background = rgbiOfColour(screen, 0);
    const TerminalCell blank{0, 0, background, background};

    struct Run {
        std::size_t first;  // index into text
        std::size_t count;
        int row;     // the terminal row of the characters
        int column;  // the terminal column of the first one
    };
    std::vector<Run> runs;
    const std::array<int, Screen::textRows> terminalRow = terminalRowsOfText(text, rows_);
    std::vector<int> rowOfTextRow(Screen::textRows, -1);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && text[end].row == text[i].row &&
               text[end].column == text[end - 1].column + 1) {
            ++end;
        }
        const int textRow = text[i].row;
        const int pixelLeft = text[i].column * textCellPixels;
        const int pixelRight = (text[end - 1].column + 1) * textCellPixels;
        const auto [first, last] = cellsCentredIn(pixelLeft, pixelRight, columns_, width_);
        const int row = terminalRow[textRow];
        if (last - first < static_cast<int>(end - i)) {
            textTooSmall_ = true;
            return;
        }
        // Two text rows whose middles share a terminal row are too close to
        // be read apart, wherever the even spacing would put them.
        const int holding =
            (textRow * textCellPixels + textCellPixels / 2) * rows_ / Screen::height;
        if (rowOfTextRow[textRow] < 0) {
            for (int other = 0; other < Screen::textRows; ++other) {
                if (rowOfTextRow[other] == holding) {
                    textTooSmall_ = true;
                    return;
                }
            }
            rowOfTextRow[textRow] = holding;
        }
        // The run's middle where its middle stands on the screen, kept within
        // its own cells so that runs of one row never overlap.
        const int count = static_cast<int>(end - i);
        const double middle = (pixelLeft + pixelRight) / 2.0 * columns_ / width_;
        const int column =
            std::clamp(static_cast<int>(std::lround(middle - count / 2.0)), first, last - count);
        runs.push_back({i, end - i, row, column});
        // Blank every cell the run's pixels reach, the row of the characters
        // included, so that no part of a glyph is left as a symbol.
        const int top = textRow * textCellPixels * rows_ / Screen::height;
        const int bottom =
            ((textRow + 1) * textCellPixels * rows_ + Screen::height - 1) / Screen::height;
        const int left = pixelLeft * columns_ / width_;
        const int right = (pixelRight * columns_ + width_ - 1) / width_;
        for (int y = std::min(top, row); y < std::max(bottom, row + 1); ++y)
            std::fill(cells_.begin() + y * columns_ + left, cells_.begin() + y * columns_ + right,
                      blank);
        i = end;
    }
    for (const Run& run : runs) {
        for (std::size_t k = 0; k < run.count; ++k) {
            const char c = text[run.first + k].character;
            cells_[run.row * columns_ + run.column + static_cast<int>(k)] =
                c == ' ' ? blank : TerminalCell{c, 0, foreground, background};
        }
    }
}

}  // namespace linefigs
