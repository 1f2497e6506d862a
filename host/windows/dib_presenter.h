#pragma once

// Shows the screen in a window's client area with GDI: the screen's own
// colour numbers are an 8-bit device-independent bitmap whose colour table
// is what colours 0-3 show now, stretched by StretchDIBits with
// COLORONCOLOR (nearest pixels, crisp at any size) into the 4:3 frame, the
// border around it in the border's colour. After a whole present only the
// tiles whose colour numbers changed are stretched again; a change of the
// colours, the mode or the client's size presents the whole.

#include <array>
#include <cstdint>
#include <vector>

#include "host/presenting/picture_layout.h"

struct HDC__;

namespace linefigs {

class Screen;

class DibPresenter {
  public:
    explicit DibPresenter(bool squarePixels) : squarePixels_(squarePixels) {}

    // Draws `screen` on `dc`, a client area of clientW x clientH pixels.
    // `whole` when what the window shows is unknown (exposed, resized).
    void present(HDC__* dc, int clientW, int clientH, const Screen& screen, bool whole);

    // The frame the picture was last stretched to, in client pixels.
    const PixelRect& frame() const { return frame_; }

  private:
    void presentWhole(HDC__* dc, int clientW, int clientH, const Screen& screen);
    void stretch(HDC__* dc, const PixelRect& part);
    void copyRows(const Screen& screen, const PixelRect& part);

    bool squarePixels_;
    int width_ = -1;  // of the picture last shown; -1: nothing shown yet
    int clientW_ = -1;
    int clientH_ = -1;
    std::array<std::uint32_t, 4> colours_{};
    std::uint32_t border_ = 0;
    PixelRect frame_;
    std::vector<std::uint8_t> shown_;  // the colour numbers shown, rows top to bottom
    std::vector<std::uint8_t> dib_;    // the same, rows bottom to top as GDI wants them
    std::vector<PixelRect> changed_;
};

}  // namespace linefigs
