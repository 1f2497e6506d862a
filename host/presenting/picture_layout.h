#pragma once

namespace linefigs {

// Where the picture goes in a window, kept free of SDL so it can be tested.
// The original 320 x 200 picture filled a 4:3 tube, so its pixels were taller
// than wide; shown at other sizes, plain nearest scaling makes some rows one
// pixel taller than others. The picture is therefore scaled "sharply": first
// by whole factors with nearest filtering, then the last fraction with linear
// filtering, which softens only the edges between rows.

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PictureLayout {
    PixelRect frame;    // the picture's place in the output, centred
    int prescaleX = 1;  // whole factors for the nearest pass, at least 1
    int prescaleY = 1;

    // The prescaled picture already has the frame's size: no linear pass.
    bool exact(int pictureWidth, int pictureHeight) const {
        return frame.w == pictureWidth * prescaleX && frame.h == pictureHeight * prescaleY;
    }
};

// The picture's shape on the glass: 4:3, or 16:10 with square pixels. The
// 640-wide mode fills the same frame with pixels half as wide.
struct PictureShape {
    int w;
    int h;
};
PictureShape pictureShape(bool squarePixels);

// The largest frame of the picture's shape inside an output of outputW x outputH,
// centred, with the whole factors of the nearest pass for a picture of
// pictureW x pictureH.
PictureLayout layoutPicture(int outputW, int outputH, int pictureW, int pictureH,
                            bool squarePixels);

struct WindowSize {
    int w = 0;
    int h = 0;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The output scale (host/pictures/output_picture.h) of a screenshot that
// keeps the shape on show in a frame of frameW x frameH: the largest whole N
// whose 320 N x 240 N picture the frame holds, at least 2 and at most 10.
int shownOutputScale(int frameW, int frameH);

// The window's size at start: `scale` times 320 pixels wide (0 picks the
// largest whole scale that leaves some room on a usable area of
// usableW x usableH), and as high as the picture's shape asks.
WindowSize startWindowSize(int scale, bool squarePixels, int usableW, int usableH);

}  // namespace linefigs
