/*
 * Paints a Screen into a device context, choosing on each call between a full repaint and a patch
 * of the changed tiles. present compares the colours, border, width and client size with those
 * kept from the last call and hands over to presentWhole when one differs. Either way copyRows
 * first brings the two stored pictures up to date, and stretch then draws from them into the frame
 * that presentWhole last worked out.
 */
#include "host/windows/dib_presenter.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "host/presenting/changed_tiles.h"
#include "host/windows/frame_rect.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
// COLORREF keeps red in its lowest byte, the reverse of the 0xRRGGBB taken here: 0xAA5500 becomes
// 0x0055AA.
COLORREF colourRefOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void fill(HDC dc, int x, int y, int w, int h, std::uint32_t rgb) {
    if (w <= 0 || h <= 0) return;
    const RECT rect{x, y, x + w, y + h};
    HBRUSH brush = CreateSolidBrush(colourRefOf(rgb));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// An 8-bit bitmap of four colours.
struct FourColourInfo {
    // The colour table follows the header directly, as in BITMAPINFO, which lets stretch cast the
    // struct to it.
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
};

FourColourInfo infoOf(int width, const std::array<std::uint32_t, 4>& colours) {
    FourColourInfo info{};
    info.header.biSize = sizeof info.header;
    // Rows carry no padding in dib_, while GDI takes each row as a multiple of four bytes, so the
    // width has to be one too, as 320 is.
    info.header.biWidth = width;
    info.header.biHeight = Screen::height;  // rows bottom to top
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 4;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        info.colours[i].rgbRed = static_cast<BYTE>((colours[i] >> 16) & 0xFF);
        info.colours[i].rgbGreen = static_cast<BYTE>((colours[i] >> 8) & 0xFF);
        info.colours[i].rgbBlue = static_cast<BYTE>(colours[i] & 0xFF);
    }
    return info;
}
}  // namespace

void DibPresenter::present(HDC__* dc, int clientW, int clientH, const Screen& screen, bool whole) {
    const int width = screen.width();
    if (width == 0) {
        // The text mode shows nothing here: the report is drawn in the graphics modes.
        if (whole || width_ != 0) fill(dc, 0, 0, clientW, clientH, 0);
        // Differs from any graphics width, so the next graphics picture is presented whole.
        width_ = 0;
        return;
    }
    const std::array<std::uint32_t, 4> colours = colourNumberRgb(screen);
    const std::uint32_t border = rgbOf(borderRgbi(screen));
    if (whole || width != width_ || clientW != clientW_ || clientH != clientH_ ||
        colours != colours_ || border != border_) {
        // Stored before presentWhole, which fills the border and builds the colour table from
        // them.
        colours_ = colours;
        border_ = border;
        presentWhole(dc, clientW, clientH, screen);
        return;
    }
    const std::span<const std::uint8_t> now(screen.pixels(),
                                            static_cast<std::size_t>(width) * Screen::height);
    // shown_ still holds the last picture here; copyRows below overwrites it, so the comparison
    // comes first.
    changedTiles(shown_, now, width, Screen::height, changed_);
    for (const PixelRect& part : changed_) {
        copyRows(screen, part);
        stretch(dc, part);
    }
}

void DibPresenter::presentWhole(HDC__* dc, int clientW, int clientH, const Screen& screen) {
    width_ = screen.width();
    clientW_ = clientW;
    clientH_ = clientH;
    const std::size_t size = static_cast<std::size_t>(width_) * Screen::height;
    shown_.resize(size);
    dib_.resize(size);
    const PixelRect all{0, 0, width_, Screen::height};
    copyRows(screen, all);
    frame_ = layoutPicture(clientW, clientH, width_, Screen::height, squarePixels_).frame;
    // The border: the bands around the frame.
    fill(dc, 0, 0, clientW, frame_.y, border_);
    // A band without area is skipped by fill: an 800 x 600 frame at (100, 0) in a 1000 x 600
    // client leaves only the side bands, each 100 wide.
    fill(dc, 0, frame_.y + frame_.h, clientW, clientH - frame_.y - frame_.h, border_);
    fill(dc, 0, frame_.y, frame_.x, frame_.h, border_);
    fill(dc, frame_.x + frame_.w, frame_.y, clientW - frame_.x - frame_.w, frame_.h, border_);
    stretch(dc, all);
}

void DibPresenter::copyRows(const Screen& screen, const PixelRect& part) {
    for (int y = part.y; y < part.y + part.h; ++y) {
        const std::size_t from = static_cast<std::size_t>(y) * width_ + part.x;
        // In a picture of 200 rows, row 0 goes to row 199 of dib_ and row 199 to row 0.
        const std::size_t to = static_cast<std::size_t>(Screen::height - 1 - y) * width_ + part.x;
        std::memcpy(shown_.data() + from, screen.pixels() + from, part.w);
        std::memcpy(dib_.data() + to, screen.pixels() + from, part.w);
    }
}

void DibPresenter::stretch(HDC__* dc, const PixelRect& part) {
    const PixelRect to = frameRectOf(part, frame_, width_, Screen::height);
    if (to.w <= 0 || to.h <= 0) return;
    const FourColourInfo info = infoOf(width_, colours_);
    SetStretchBltMode(dc, COLORONCOLOR);
    // The source's y counts from the bitmap's bottom row.
    StretchDIBits(dc, to.x, to.y, to.w, to.h, part.x, Screen::height - part.y - part.h, part.w,
                  part.h, dib_.data(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCCOPY);
}

}  // namespace linefigs
