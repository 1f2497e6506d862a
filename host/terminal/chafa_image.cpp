/*
 * Turns an RGB picture into the text of a terminal image sequence. The constructor detects the
 * terminal and fills the gaps in its known sequences, setBox sizes a pixel buffer and a canvas for
 * a box of cells, and paint scales the picture into that buffer, draws it on the canvas and prints
 * it. Buffer and canvas must agree in size, so setBox replaces both together and paint goes by the
 * sizes it left.
 */
#include "host/terminal/chafa_image.h"

#include <chafa.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "screen/screen.h"

namespace linefigs {

namespace {
// The picture's width in the four-colour mode, where figures are drawn.
constexpr int figureWidth = 320;

ChafaCanvasMode canvasModeOf(ColourDepth colours) {
    switch (colours) {
        case ColourDepth::TrueColour:
            return CHAFA_CANVAS_MODE_TRUECOLOR;
        case ColourDepth::Colours256:
            return CHAFA_CANVAS_MODE_INDEXED_240;
        case ColourDepth::Colours16:
            return CHAFA_CANVAS_MODE_INDEXED_16;
        case ColourDepth::None:
            break;
    }
    return CHAFA_CANVAS_MODE_FGBG;
}

ChafaPixelMode pixelModeOf(PictureMode mode) {
    switch (mode) {
        case PictureMode::Iterm2:
            return CHAFA_PIXEL_MODE_ITERM2;
        case PictureMode::Sixels:
        case PictureMode::Kitty:
        case PictureMode::Symbols:
            break;
    }
    // Only iTerm2 has a mode of its own here; the others, symbols included, give sixels.
    return CHAFA_PIXEL_MODE_SIXELS;
}
}  // namespace

struct ChafaImage::Chafa {
    ChafaTermInfo* info = nullptr;
    ChafaCanvas* canvas = nullptr;
    int width = 0;  // the scaled picture chafa draws from
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Clears the pointer after giving up the reference, so that the next call, as from the
    // destructor, does not give it up twice.
    void dropCanvas() {
        if (canvas != nullptr) chafa_canvas_unref(canvas);
        canvas = nullptr;
    }
    ~Chafa() {
        dropCanvas();
        if (info != nullptr) chafa_term_info_unref(info);
    }
};

ChafaImage::ChafaImage(TerminalStyle style) : chafa_(std::make_unique<Chafa>()), style_(style) {
    // Pictures come often: threads would cost more than they save.
    chafa_set_n_threads(1);
    ChafaTermDb* db = chafa_term_db_get_default();
    chafa_->info = chafa_term_db_detect(db, environ);
    // The mode was chosen already; the sequences of a terminal not in the
    // database come from the fallback.
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
    chafa_term_info_supplement(chafa_->info, fallback);
    chafa_term_info_unref(fallback);
    setBox(PictureBox{});
}

// Defined here, where Chafa is a complete type, as unique_ptr needs to delete it.
ChafaImage::~ChafaImage() = default;

void ChafaImage::setBox(const PictureBox& box) {
    Chafa& c = *chafa_;
    c.dropCanvas();
    int cellWidth = box.cellWidth;
    int cellHeight = box.cellHeight;
    if (style_.picture == PictureMode::Iterm2) {
        // iTerm2 scales the image into the cells itself: send no more than
        // the picture has.
        cellWidth = (figureWidth + box.columns - 1) / box.columns;
        // Rounded up, like the width, so that the cells hold at least the whole picture: 320
        // pixels over 50 columns give 369 / 50 = 7 a cell, 350 across.
        cellHeight = (Screen::height + box.rows - 1) / box.rows;
    }
    const int rows = box.rows;
    c.width = box.columns * cellWidth;
    c.height = rows * cellHeight;
    c.rgba.assign(static_cast<std::size_t>(c.width) * c.height * 4, 0xff);
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, box.columns, rows);
    chafa_canvas_config_set_canvas_mode(config, canvasModeOf(style_.colours));
    chafa_canvas_config_set_pixel_mode(config, pixelModeOf(style_.picture));
    chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
    // The shades are few and exact: no contrast boost, no dithering.
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    c.canvas = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
}

// Needs at least width x height values in rgb. The whole buffer is written anew, so nothing of the
// last picture remains.
std::string ChafaImage::paint(std::span<const std::uint32_t> rgb, int width, int height) {
    Chafa& c = *chafa_;
    std::uint8_t* pixel = c.rgba.data();
    for (int y = 0; y < c.height; ++y) {
        // Integer division picks the source row: with 200 rows scaled to 400, rows 4 and 5 both
        // read row 2 (800 / 400 and 1000 / 400).
        const std::uint32_t* row =
            rgb.data() + static_cast<std::size_t>(y * height / c.height) * width;
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t colour = row[x * width / c.width];
            *pixel++ = static_cast<std::uint8_t>(colour >> 16);
            *pixel++ = static_cast<std::uint8_t>(colour >> 8);
            *pixel++ = static_cast<std::uint8_t>(colour);
            *pixel++ = 0xff;
        }
    }
    chafa_canvas_draw_all_pixels(c.canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, c.rgba.data(), c.width,
                                 c.height, c.width * 4);
    GString* text = chafa_canvas_print(c.canvas, c.info);
    // Copied by its length, before g_string_free releases the characters.
    std::string out(text->str, text->len);
    g_string_free(text, TRUE);
    return out;
}

}  // namespace linefigs
