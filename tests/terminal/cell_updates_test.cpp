/*
 * Replays the bytes that CellUpdates writes in a small model terminal, or compares them with
 * expected text and counts. A Screen is drawn on, a CellPicture of a fixed size in cells is
 * updated from it, and CellUpdates turns that picture into terminal output. CellUpdates remembers
 * what it sent before, so order matters: after drawing, the picture must be updated before the
 * output is asked for. A second call then sends only the differences, until forget() or a new
 * position makes it send the whole picture again.
 */
#include "host/terminal/cell_updates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace linefigs {

namespace {
// Just enough of a terminal to replay what CellUpdates sends: absolute and
// relative cursor moves, true-colour SGR, UTF-8 characters.
struct ModelTerminal {
    // Colours are kept as text, either "default" or "r,g,b" as they stood in the sequence, so a
    // failed comparison prints them readably.
    struct Cell {
        std::string glyph = " ";
        std::string foreground = "default";
        std::string background = "default";
        friend bool operator==(const Cell&, const Cell&) = default;
        friend void PrintTo(const Cell& c, std::ostream* out) {
            *out << "'" << c.glyph << "' " << c.foreground << " on " << c.background;
        }
    };
    int columns;
    int rows;
    std::vector<Cell> cells;
    int x = 0;
    int y = 0;
    std::string foreground = "default";
    std::string background = "default";

    // Cells lie row after row: column x of row y is at y * columns + x.
    ModelTerminal(int c, int r) : columns(c), rows(r), cells(static_cast<std::size_t>(c) * r) {}

    // Colours set here stay in force for the characters that follow, as on a real terminal. Empty
    // parameters split into one empty string, which counts as a reset just as "0" does.
    void sgr(const std::string& parameters) {
        std::vector<std::string> p;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = parameters.find(';', start);
            // At the last parameter end is npos; the count is then huge and substr cuts it at the
            // end of the text.
            p.push_back(parameters.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == "0" || p[i].empty()) {
                foreground = background = "default";
            } else if (p[i] == "39") {
                foreground = "default";
            } else if ((p[i] == "38" || p[i] == "48") && i + 4 < p.size() && p[i + 1] == "2") {
                (p[i] == "38" ? foreground : background) =
                    p[i + 2] + "," + p[i + 3] + "," + p[i + 4];
                // Skips the four parameters just used; the loop's own step passes the 38 or 48. In
                // "38;2;85;255;255;48;2;85;85;255" the foreground is read at i = 0 and the
                // background at i = 5.
                i += 4;
            } else {
                ADD_FAILURE() << "unexpected SGR " << parameters;
            }
        }
    }

    // Cursor and colours carry over from one call to the next, so successive updates build on each
    // other. A failed ASSERT or FAIL leaves only this function; the calling test goes on to its
    // own checks.
    void play(const std::string& bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            if (bytes[i] == '\x1b') {
                ASSERT_EQ(bytes[i + 1], '[');
                std::size_t j = i + 2;
                while (bytes[j] == ';' || (bytes[j] >= '0' && bytes[j] <= '9'))
                    ++j;
                const std::string parameters = bytes.substr(i + 2, j - i - 2);
                // A relative move without a number goes one cell. With several parameters stoi
                // stops at the first semicolon.
                const int n = parameters.empty() ? 1 : std::stoi(parameters);
                switch (bytes[j]) {
                    case 'm':
                        sgr(parameters);
                        break;
                    case 'H':
                        // The terminal counts from 1 and names the row first: "1;15" gives y = 0
                        // and x = 14.
                        y = std::stoi(parameters) - 1;
                        x = std::stoi(parameters.substr(parameters.find(';') + 1)) - 1;
                        break;
                    case 'C':
                        x += n;
                        break;
                    case 'D':
                        x -= n;
                        break;
                    default:
                        FAIL() << "unexpected sequence " << bytes.substr(i, j - i + 1);
                }
                i = j + 1;
                continue;
            }
            const auto lead = static_cast<unsigned char>(bytes[i]);
            // The lead byte tells the length for characters of one to three bytes: the quadrant
            // U+2598 starts with 0xe2 and takes three.
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : 3;
            // Checked only when a character is written, because x may rest one past the last
            // column after a full row. The model doesn't wrap.
            ASSERT_TRUE(x >= 0 && x < columns && y >= 0 && y < rows) << x << "," << y;
            cells[static_cast<std::size_t>(y) * columns + x] = {bytes.substr(i, length), foreground,
                                                                background};
            ++x;
            i += length;
        }
    }
};

Screen drawnScreen(std::mt19937& random, int lines) {
    // Built once and shared by all calls, so lines pile up from round to round. The caller gets a
    // copy.
    static Screen screen = [] {
        Screen s;
        s.setMode(1, 0);
        s.setColours(17, 1);
        s.locate(5, 3);
        s.printLine("Hello there");
        return s;
    }();
    std::uniform_int_distribution<int> x(0, 319);
    std::uniform_int_distribution<int> y(0, 199);
    for (int i = 0; i < lines; ++i) {
        const auto colour = static_cast<std::int16_t>(i % 4);
        screen.plot(static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)),
                    colour);
        screen.lineTo(static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)),
                      colour);
    }
    return screen;
}

// What the changed cells build up on the terminal is exactly what sending the
// whole picture to a fresh terminal gives.
TEST(CellUpdates, ChangesBuildUpThePictureSentWhole) {
    // The fixed seed gives the same sequence of random numbers on each run.
    std::mt19937 random(3);
    CellPicture picture;
    // With 9 columns to its left the picture covers columns 9 to 69 of 80 and rows 0 to 22 of 24,
    // so it stays inside the model.
    picture.setSize(61, 23);
    CellUpdates updates(ColourDepth::TrueColour);
    ModelTerminal built(80, 24);
    for (int round = 0; round < 30; ++round) {
        // Rounds 0, 5, 10 and so on add no line, which covers an update where nothing changed.
        picture.update(drawnScreen(random, round % 5));
        if (round == 12) {
            // The terminal lost what it showed: all comes again.
            updates.forget();
            // The model is blanked along with forget(); with the old cells left in place, a cell
            // that was not sent again would go unnoticed.
            built = ModelTerminal(80, 24);
        }
        std::string out;
        updates.update(picture, 9, 0, out);
        built.play(out);
        CellUpdates whole(ColourDepth::TrueColour);
        std::string all;
        whole.update(picture, 9, 0, all);
        ModelTerminal fresh(80, 24);
        fresh.play(all);
        ASSERT_EQ(built.cells, fresh.cells) << "round " << round;
        EXPECT_EQ(built.foreground, "default");  // nothing left set for what comes next
    }
}

TEST(CellUpdates, SendsOnlyWhatChanged) {
    Screen screen;
    screen.setMode(1, 0);
    screen.setColours(9);
    screen.locate(12, 6);
    screen.printLine("Line(1)..Angle(2)..TriAng(3)");
    CellPicture picture;
    picture.setSize(131, 49);
    picture.update(screen);
    CellUpdates updates(ColourDepth::TrueColour);
    std::string first;
    // The return value is the number of cells sent; the first time that is the whole picture.
    EXPECT_EQ(updates.update(picture, 14, 0, first), 131 * 49);
    std::string same;
    EXPECT_EQ(updates.update(picture, 14, 0, same), 0);
    EXPECT_EQ(same, "");
    // One pixel in the top left corner touches a single cell. The picture starts 14 columns in,
    // hence column 15 of row 1 in the move below.
    screen.plot(0, 0, 1);
    picture.update(screen);
    std::string dot;
    EXPECT_EQ(updates.update(picture, 14, 0, dot), 1);
    // One move, one colour, one quadrant symbol, the reset.
    EXPECT_EQ(dot, "\x1b[1;15H\x1b[38;2;85;255;255;48;2;85;85;255m\u2598\x1b[0m");
    // Elsewhere in the terminal: everything again.
    std::string moved;
    EXPECT_EQ(updates.update(picture, 10, 0, moved), 131 * 49);
}

TEST(CellUpdates, ColoursAreSetOncePerColourAndNotAtAllWithoutColours) {
    Screen screen;
    screen.setMode(1, 0);
    CellPicture picture;
    picture.setSize(40, 20);
    picture.update(screen);
    CellUpdates updates(ColourDepth::TrueColour);
    CellUpdates plain(ColourDepth::None);
    std::string ignored;
    // Sends the empty picture first, so that the output counted later holds only the lines.
    updates.update(picture, 0, 0, ignored);
    plain.update(picture, 0, 0, ignored);
    // Lines of two colours crossing each other, on alternate rows.
    for (int y = 0; y < 200; y += 20) {
        // Ten lines in turn take colour 1 (y = 0, 40, ...) and colour 2 (y = 20, 60, ...).
        const auto colour = static_cast<std::int16_t>(1 + (y / 20) % 2);
        screen.plot(0, static_cast<std::int16_t>(y), colour);
        screen.lineTo(319, static_cast<std::int16_t>(y), colour);
    }
    picture.update(screen);
    std::string out;
    updates.update(picture, 0, 0, out);
    std::size_t sequences = 0;
    for (std::size_t at = out.find("\x1b[38;"); at != std::string::npos;
         at = out.find("\x1b[38;", at + 1)) {
        ++sequences;
    }
    // Going down the rows and changing colour at each line would take ten sequences. Two means
    // that cells of one colour are sent together, wherever they are.
    EXPECT_EQ(sequences, 2u) << out;
    std::string bare;
    plain.update(picture, 0, 0, bare);
    // The screen has no text on it, so an 'm' here would be the end of an SGR sequence.
    EXPECT_EQ(bare.find('m'), std::string::npos) << bare;
}

TEST(CellUpdates, LinesShowTheWholePictureRowByRow) {
    Screen screen;
    screen.setMode(1, 0);
    screen.locate(1, 1);
    screen.printLine("AB");
    CellPicture picture;
    picture.setSize(80, 25);
    picture.update(screen);
    const std::string lines = CellUpdates(ColourDepth::None).lines(picture);
    // Centred in the four cells of its two text cells.
    EXPECT_EQ(lines.substr(0, 4), " AB ");
    std::size_t count = 0;
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos;
         at = lines.find("\r\n", at + 1))
        ++count;
    // The last row ends in a line break too, or there would be 24.
    EXPECT_EQ(count, 25u);
}
}  // namespace

}  // namespace linefigs
