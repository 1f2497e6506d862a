#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace linefigs {

enum class ScreenMode : std::uint8_t { Text, FourColour, TwoColour };

// The colour-select register: how colour numbers are shown.
struct ColourSelect {
    std::uint8_t background = 0;  // RGBI 0-15 shown for colour 0 and the border
    bool intensified = false;     // colours 1-3 in their bright versions
    std::uint8_t palette = 0;     // 0: green, red, brown; 1: cyan, magenta, grey

    friend bool operator==(const ColourSelect&, const ColourSelect&) = default;
};

class ScreenObserver;
enum class ServiceId : std::uint16_t;

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// The graphics screen with its text grid. Pixels hold colour numbers; the
// backends turn them into colours only when they present.
class Screen {
  public:
    static constexpr int maxWidth = 640;
    static constexpr int height = 200;
    static constexpr int textRows = 25;
    static constexpr int maxTextColumns = 80;

    // The screen starts in the text mode with `textColumns` (40 or 80) columns.
    explicit Screen(std::uint8_t textColumns = 80);

    // Arguments are 16-bit as the program passes them; bad ones raise error 5
    // before anything changes. An omitted optional argument is std::nullopt.
    void setMode(std::int16_t mode, std::int16_t burst, std::optional<std::int16_t> page = {});
    void setColours(std::int16_t background, std::optional<std::int16_t> palette = {});
    void clear();
    void locate(std::int16_t row, std::int16_t column);
    void printLine(std::string_view text);
    // Writes characters at the cursor with wrapping, without the closing line end.
    void printText(std::string_view text);
    // Cursor to column 1 of the next row, scrolling rows 1-24 from row 24 on.
    void lineEnd();
    // Colour -1 (or omitted) is the default colour 3.
    void plot(std::int16_t x, std::int16_t y, std::int16_t colour = -1);
    void lineTo(std::int16_t x, std::int16_t y, std::int16_t colour = -1);

    ScreenMode mode() const { return mode_; }
    int columns() const { return columns_; }
    // Pixel width of the mode in force: 320, 640, or 0 in the text mode.
    int width() const;
    std::uint8_t pixel(int x, int y) const { return pixels_[y * width() + x]; }
    // Row-major colour numbers, width() per row, height rows.
    const std::uint8_t* pixels() const { return pixels_.data(); }
    ColourSelect colourSelect() const { return colourSelect_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    Point lastPoint() const { return lastPoint_; }
    // The character code last printed into the text cell (1-based row and
    // column), or 0 when none was since the cell was cleared. Lines drawn
    // later do not change it: the pixels tell whether the glyph still shows.
    unsigned char printedCode(int row, int column) const {
        return printed_[(row - 1) * maxTextColumns + column - 1];
    }
    // Grows whenever anything visible may have changed (pixels, colours, mode),
    // so a backend can tell whether it needs to present again.
    std::uint64_t revision() const { return revision_; }

    // One observer, or none (nullptr), is told of every pixel change. A copy
    // of the screen has none: it draws nothing anybody watches.
    void setObserver(ScreenObserver* observer) { observer_.observer = observer; }

  private:
    struct ObserverSlot {
        ScreenObserver* observer = nullptr;
        ObserverSlot() = default;
        ObserverSlot(const ObserverSlot&) {}
        // Assigning a screen keeps the observer of the one assigned to.
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
        ObserverSlot& operator=(const ObserverSlot&) { return *this; }
    };

    // Error 5 for a drawing call in the text mode. Out of line, so that the
    // drawing calls make no room on the stack for the error's text.
    [[noreturn]] static void raiseNotInTextMode(ServiceId service);
    // A line with an observer to tell, kept out of lineTo's common path.
    void drawObservedLine(Point start, Point end, std::uint8_t colour);

    ScreenMode mode_ = ScreenMode::Text;
    std::uint8_t startColumns_;
    std::uint8_t columns_;
    std::array<std::uint8_t, maxWidth * height> pixels_{};
    std::array<unsigned char, maxTextColumns * textRows> printed_{};
    ColourSelect colourSelect_{};
    std::uint8_t cursorRow_ = 1;
    std::uint8_t cursorColumn_ = 1;
    Point lastPoint_{};
    std::uint8_t lastColour_ = 3;
    std::uint64_t revision_ = 0;
    ObserverSlot observer_;
};

}  // namespace linefigs
