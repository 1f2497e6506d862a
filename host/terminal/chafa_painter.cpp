/*
 * Turns RGB pictures into terminal text, as symbols or as one image, and reuses earlier symbol
 * output where pixels stayed the same. The constructor detects the terminal and settles the style,
 * which decides what setBox builds: a grid of small canvases or a single large one. paint first
 * scales the picture into a shared pixel buffer, then prints from it. For symbols, a kept copy of
 * the last picture shows what changed, and flags per tile carry that from the scaling to the
 * printing.
 */
#include "host/terminal/chafa_painter.h"

#include <chafa.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"

namespace {
// The picture's width in the four-colour mode, where figures are drawn.
constexpr int figureWidth = 320;
// chafa matches symbols against cells of 8 x 8 pixels.
constexpr int symbolCellPixels = 8;
// Cells across one tile of the symbol picture.
constexpr int tileColumns = 8;

TerminalAbilities abilitiesOf(const ChafaTermInfo* info) {
    TerminalAbilities a;
    a.trueColour = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT);
    a.colours256 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256);
    a.colours16 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16);
    a.sixels = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
    a.kitty = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
    a.iterm2 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE);
    // One of these that is set and not empty is enough; an empty one counts as unset.
    for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') a.remote = true;
    }
    return a;
}

ChafaCanvasMode canvasModeOf(ColourDepth colours) {
    switch (colours) {
        case ColourDepth::trueColour:
            return CHAFA_CANVAS_MODE_TRUECOLOR;
        // The 16 lowest of 256 are the terminal's own, unknown shades: leave them out.
        case ColourDepth::colours256:
            return CHAFA_CANVAS_MODE_INDEXED_240;
        case ColourDepth::colours16:
            return CHAFA_CANVAS_MODE_INDEXED_16;
        case ColourDepth::none:
            break;
    }
    return CHAFA_CANVAS_MODE_FGBG;
}

ChafaPixelMode pixelModeOf(PictureMode mode) {
    switch (mode) {
        case PictureMode::sixels:
            return CHAFA_PIXEL_MODE_SIXELS;
        case PictureMode::kitty:
            return CHAFA_PIXEL_MODE_KITTY;
        case PictureMode::iterm2:
            return CHAFA_PIXEL_MODE_ITERM2;
        case PictureMode::symbols:
            break;
    }
    return CHAFA_PIXEL_MODE_SYMBOLS;
}

// The nearest step of the xterm 6 x 6 x 6 colour cube.
int cubeStep(std::uint32_t channel) {
    static constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
    const int c = static_cast<int>(channel);
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        // Strictly less keeps the lower step on a tie: 115 is 20 from both 95 and 135 and gives
        // step 1.
        if (std::abs(levels[i] - c) < std::abs(levels[best] - c)) best = i;
    }
    return best;
}

std::string printed(ChafaCanvas* canvas, ChafaTermInfo* info) {
    GString* text = chafa_canvas_print(canvas, info);
    std::string out(text->str, text->len);
    g_string_free(text, TRUE);
    return out;
}
}  // namespace

struct ChafaPainter::Chafa {
    // One row of cells high and at most tileColumns wide. The text is what the canvas last
    // printed, so an unchanged tile costs only a copy. A Tile does not release its canvas itself:
    // dropCanvases does.
    struct Tile {
        ChafaCanvas* canvas = nullptr;
        int x = 0;  // first pixel column in the scaled picture
        int width = 0;
        std::string text;
    };

    ChafaTermInfo* info = nullptr;
    ChafaSymbolMap* symbols = nullptr;
    ChafaCanvas* image = nullptr;          // the one canvas of a pixel picture
    std::vector<std::vector<Tile>> tiles;  // per row of cells
    // True once a symbol frame has been printed, so that rgba, source and the tiles' texts match.
    // It stays false for pixel pictures, which are therefore scaled whole every time.
    bool tilesValid = false;
    int width = 0;  // the scaled picture chafa draws from
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint32_t> source;  // the picture rgba was scaled from
    int sourceWidth = 0;
    int sourceHeight = 0;
    std::vector<int> sourceColumn;  // the source column of each scaled one
    std::vector<bool> dirty;        // per tile, row by row: to be worked out again
    int tilesAcross = 0;

    // Scales source row `sy`, columns first..last, into the scaled rows it
    // covers; with `mark`, marks the tiles that takes in.
    void scaleSpan(int sy, int first, int last, bool mark) {
        // The scaled rows y with y * sourceHeight / height == sy.
        const int y0 = (sy * height + sourceHeight - 1) / sourceHeight;
        // Both bounds round up, and y1 is one before the start of the next source row. With 200
        // source rows scaled to 300, row 0 covers y 0 to 1, and row 1 only y 2: (300 + 199) / 200
        // = 2 and (600 + 199) / 200 - 1 = 2.
        const int y1 = ((sy + 1) * height + sourceHeight - 1) / sourceHeight - 1;
        // The source columns never fall from left to right, so a binary search finds the scaled
        // columns that read first..last. With 320 columns scaled to 640, source column 10 gives 20
        // and 21.
        const auto begin = std::lower_bound(sourceColumn.begin(), sourceColumn.end(), first);
        const auto end = std::upper_bound(begin, sourceColumn.end(), last);
        // When the picture is scaled down, some source rows or columns have no scaled pixel: with
        // 200 rows on 100, row 1 gives y0 = 1 and y1 = 0, and there is nothing to write or mark.
        if (y0 > y1 || begin == end) return;
        const int x0 = static_cast<int>(begin - sourceColumn.begin());
        const int x1 = static_cast<int>(end - sourceColumn.begin()) - 1;
        const std::uint32_t* from = source.data() + static_cast<std::size_t>(sy) * sourceWidth;
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t* pixel = rgba.data() + (static_cast<std::size_t>(y) * width + x0) * 4;
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t colour = from[sourceColumn[x]];
                *pixel++ = static_cast<std::uint8_t>(colour >> 16);
                *pixel++ = static_cast<std::uint8_t>(colour >> 8);
                *pixel++ = static_cast<std::uint8_t>(colour);
                *pixel++ = 0xff;
            }
            if (!mark) continue;
            // The flags lie in the order in which paintSymbols walks the tiles. With tiles 64
            // pixels wide, columns 60 to 70 touch tiles 0 and 1, and y 17 lies in cell row 17 / 8
            // = 2.
            const std::size_t row = static_cast<std::size_t>(y / symbolCellPixels) * tilesAcross;
            const int tilePixels = tileColumns * symbolCellPixels;
            for (int t = x0 / tilePixels; t <= x1 / tilePixels; ++t)
                dirty[row + t] = true;
        }
    }

    // The caller owns the config and must unref it once the canvas is made.
    ChafaCanvasConfig* newConfig(int columns, int rows, ColourDepth colours, PictureMode picture,
                                 int cellWidth, int cellHeight) const {
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_geometry(config, columns, rows);
        chafa_canvas_config_set_canvas_mode(config, canvasModeOf(colours));
        chafa_canvas_config_set_pixel_mode(config, pixelModeOf(picture));
        chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
        chafa_canvas_config_set_symbol_map(config, symbols);
        // The shades are few and exact: no contrast boost, no dithering.
        chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
        chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
        chafa_canvas_config_set_optimizations(config, CHAFA_OPTIMIZATION_REUSE_ATTRIBUTES);
        return config;
    }

    // Leaves image null and tiles empty, so that the destructor can call it again and setBox
    // starts from an empty grid.
    void dropCanvases() {
        if (image != nullptr) chafa_canvas_unref(image);
        image = nullptr;
        for (auto& row : tiles) {
            for (Tile& tile : row)
                chafa_canvas_unref(tile.canvas);
        }
        tiles.clear();
    }

    ~Chafa() {
        dropCanvases();
        if (symbols != nullptr) chafa_symbol_map_unref(symbols);
        if (info != nullptr) chafa_term_info_unref(info);
    }
};

ChafaPainter::ChafaPainter(std::optional<PictureMode> requested)
    : chafa_(std::make_unique<Chafa>()) {
    // Pictures are small and come often: threads would cost more than they save.
    chafa_set_n_threads(1);
    ChafaTermDb* db = chafa_term_db_get_default();
    chafa_->info = chafa_term_db_detect(db, environ);
    // Choose from what was detected, before the gaps are filled with guesses.
    const TerminalAbilities abilities = abilitiesOf(chafa_->info);
    remote_ = abilities.remote;
    style_ = chooseStyle(abilities, requested);
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
    chafa_term_info_supplement(chafa_->info, fallback);
    chafa_term_info_unref(fallback);

    // Symbols are limited to blocks and the space. The map and the style must be ready before
    // setBox, whose configs use both.
    chafa_->symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        chafa_->symbols,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    setBox(PictureBox{});
}

ChafaPainter::~ChafaPainter() = default;

// Drops the old canvases, then builds the tiles for symbols or the one canvas of a pixel picture.
// Nothing is drawn until paint.
void ChafaPainter::setBox(const PictureBox& box) {
    Chafa& c = *chafa_;
    c.dropCanvases();
    if (style_.picture == PictureMode::symbols) {
        c.width = box.columns * symbolCellPixels;
        c.height = box.rows * symbolCellPixels;
        c.tiles.resize(static_cast<std::size_t>(box.rows));
        for (auto& row : c.tiles) {
            for (int column = 0; column < box.columns; column += tileColumns) {
                // The last tile takes what is left: 50 columns make six tiles of 8 and one of 2.
                const int columns = std::min(tileColumns, box.columns - column);
                ChafaCanvasConfig* config = c.newConfig(columns, 1, style_.colours, style_.picture,
                                                        box.cellWidth, box.cellHeight);
                row.push_back({chafa_canvas_new(config),
                               column * symbolCellPixels,
                               columns * symbolCellPixels,
                               {}});
                chafa_canvas_config_unref(config);
            }
        }
        // Rounded up to count a narrower last tile, (50 + 7) / 8 = 7, as the loop above makes it;
        // otherwise the flags would fall out of step with the tiles.
        c.tilesAcross = (box.columns + tileColumns - 1) / tileColumns;
        c.dirty.assign(static_cast<std::size_t>(c.tilesAcross) * box.rows, true);
        // The buffer's size alone does not show every new box: 80 x 20 cells and 40 x 40 need the
        // same number of bytes, but other source columns.
        c.tilesValid = false;
        return;
    }
    int cellWidth = box.cellWidth;
    int cellHeight = box.cellHeight;
    if (style_.picture == PictureMode::kitty || style_.picture == PictureMode::iterm2) {
        // These terminals scale the image into the cells themselves, and chafa
        // sends its pixels uncompressed: send no more than the picture has.
        cellWidth = (figureWidth + box.columns - 1) / box.columns;
        cellHeight = (Screen::height + box.rows - 1) / box.rows;
    }
    c.width = box.columns * cellWidth;
    c.height = box.rows * cellHeight;
    ChafaCanvasConfig* config =
        c.newConfig(box.columns, box.rows, style_.colours, style_.picture, cellWidth, cellHeight);
    c.image = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
}

// The scaling must come first: both ways of painting read rgba, and paintSymbols also the flags
// set on the way.
std::string ChafaPainter::paint(std::span<const std::uint32_t> rgb, int width, int height) {
    scale(rgb, width, height);
    return style_.picture == PictureMode::symbols ? paintSymbols() : paintImage();
}

// Scaled here, pixel by nearest pixel, to exactly the pixels chafa works on:
// its own smooth scaling would blur the one-pixel lines. Only the changed
// spans of source rows are scaled again, and the tiles they touch marked.
void ChafaPainter::scale(std::span<const std::uint32_t> rgb, int width, int height) {
    Chafa& c = *chafa_;
    const std::size_t scaledSize = static_cast<std::size_t>(c.width) * c.height * 4;
    // Working by differences needs a last picture of the same size, already printed in this box.
    const bool whole = !c.tilesValid || c.rgba.size() != scaledSize || c.sourceWidth != width ||
                       c.sourceHeight != height;
    if (whole) {
        c.rgba.assign(scaledSize, 0);
        c.source.assign(rgb.begin(), rgb.end());
        c.sourceWidth = width;
        c.sourceHeight = height;
        c.sourceColumn.resize(static_cast<std::size_t>(c.width));
        for (int x = 0; x < c.width; ++x)
            c.sourceColumn[x] = x * width / c.width;
        std::fill(c.dirty.begin(), c.dirty.end(), true);
        for (int sy = 0; sy < height; ++sy)
            c.scaleSpan(sy, 0, width - 1, false);
        return;
    }
    for (int sy = 0; sy < height; ++sy) {
        const std::uint32_t* now = rgb.data() + static_cast<std::size_t>(sy) * width;
        std::uint32_t* was = c.source.data() + static_cast<std::size_t>(sy) * width;
        int first = 0;
        // One span runs from the first difference to the last and takes in what lies between:
        // changes at columns 10 and 50 scale 10 to 50 again.
        while (first < width && now[first] == was[first])
            ++first;
        if (first == width) continue;
        int last = width - 1;
        // Needs no bound: the rows differ at first, so the loop stops there at the latest.
        while (now[last] == was[last])
            --last;
        // Must come before scaleSpan, which reads source and not the caller's picture; it also
        // readies the row for the next comparison.
        std::copy(now + first, now + last + 1, was + first);
        c.scaleSpan(sy, first, last, true);
    }
}

std::string ChafaPainter::paintSymbols() {
    Chafa& c = *chafa_;
    const std::size_t stride = static_cast<std::size_t>(c.width) * 4;
    std::string frame;
    std::size_t index = 0;
    for (std::size_t r = 0; r < c.tiles.size(); ++r) {
        const std::size_t top = r * symbolCellPixels * stride;
        for (Chafa::Tile& tile : c.tiles[r]) {
            if (c.dirty[index]) {
                c.dirty[index] = false;
                // The tile reads its own window of the shared buffer: top skips the cell rows
                // above, tile.x * 4 the pixels to the left, and the stride of the full picture
                // leads from one pixel row to the next.
                chafa_canvas_draw_all_pixels(
                    tile.canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED,
                    c.rgba.data() + top + static_cast<std::size_t>(tile.x) * 4, tile.width,
                    symbolCellPixels, static_cast<gint>(stride));
                tile.text = printed(tile.canvas, c.info);
            }
            frame += tile.text;
            // Unchanged tiles count too, to keep index in step with the flags.
            ++index;
        }
        // No line feed follows the last row, as it could scroll the terminal when the box ends on
        // the bottom line.
        if (r + 1 < c.tiles.size()) frame += '\n';
    }
    c.tilesValid = true;
    return frame;
}

std::string ChafaPainter::paintImage() {
    Chafa& c = *chafa_;
    chafa_canvas_draw_all_pixels(c.image, CHAFA_PIXEL_RGBA8_UNASSOCIATED, c.rgba.data(), c.width,
                                 c.height, c.width * 4);
    return printed(c.image, c.info);
}

std::string ChafaPainter::background(std::uint8_t rgbi) const {
    std::array<gchar, CHAFA_TERM_SEQ_LENGTH_MAX + 1> buffer{};
    gchar* end = buffer.data();
    const std::uint32_t c = rgbOf(rgbi);
    const auto r = static_cast<guint8>(c >> 16), g = static_cast<guint8>(c >> 8),
               b = static_cast<guint8>(c);
    switch (style_.colours) {
        case ColourDepth::trueColour:
            end = chafa_term_info_emit_set_color_bg_direct(chafa_->info, end, r, g, b);
            break;
        case ColourDepth::colours256:
            // The cube starts at 16, with red changing slowest: (170, 85, 0) has steps 3, 1 and 0
            // and gives 16 + 108 + 6 = 130.
            end = chafa_term_info_emit_set_color_bg_256(
                chafa_->info, end,
                static_cast<guint8>(16 + 36 * cubeStep(r) + 6 * cubeStep(g) + cubeStep(b)));
            break;
        case ColourDepth::colours16: {
            // RGBI has blue in bit 0 and red in bit 2; the terminal's pens the other way.
            const int pen = ((rgbi & 4) >> 2) | (rgbi & 2) | ((rgbi & 1) << 2) | (rgbi & 8);
            // Bits 1 and 3 stay in place: red 4 becomes pen 1, blue 1 becomes 4, and 12 becomes 9.
            end = chafa_term_info_emit_set_color_bg_16(chafa_->info, end, static_cast<guint8>(pen));
            break;
        }
        case ColourDepth::none:
            break;
    }
    // The end pointer gives the length; without colours it is still at the start, and the string
    // is empty.
    return std::string(buffer.data(), end);
}
