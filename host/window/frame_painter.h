#pragma once

// Paints the screen into a frame of 0x00RRGGBB pixels on the processor, for
// windows whose picture no graphics processor scales: the picture framed by
// its border, or plain black in the text mode. After the first paint only the
// tiles whose colour numbers changed are converted, scaled and reported, so a
// drawing step costs about as much as the lines it drew.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/presenting/picture_layout.h"
#include "host/presenting/sharp_scaler.h"
#include "host/presenting/shown_look.h"

namespace linefigs {

class Screen;

class FramePainter {
  public:
    explicit FramePainter(bool squarePixels) : squarePixels_(squarePixels) {}

    // Paints `screen` into `pixels`, frameW x frameH, rows `pitch` pixels
    // apart, and returns the rectangles written, in frame pixels (empty when
    // nothing changed). `whole` when what the frame holds is unknown: it is
    // then painted all over, as it is after a change of its size, the mode or
    // the colours. The rectangles stay valid until the next paint.
    std::span<const PixelRect> paint(const Screen& screen, bool whole, std::uint32_t* pixels,
                                     int frameW, int frameH, int pitch);

    // The same pixels as the last paint's rectangles, finer: what each
    // changed span of a screen row became in the frame, so rows of a run the
    // lines did not reach are left out. A compositor that draws every damaged
    // pixel again draws far fewer of them. Valid until the next paint.
    std::span<const PixelRect> spans() const { return spans_; }

  private:
    bool squarePixels_;
    SharpScaler scaler_;
    ShownLook look_;
    std::vector<std::uint8_t> shown_;  // the colour numbers last painted
    std::vector<std::uint32_t> rgb_;   // the picture as they show
    std::vector<PixelRect> changed_;   // in picture pixels
    std::vector<PixelRect> written_;   // in frame pixels
    std::vector<PixelRect> spans_;     // in frame pixels, one a changed span of a row
};

}  // namespace linefigs
