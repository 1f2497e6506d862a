#pragma once

namespace linefigs {

// While a figure is drawn, the paced picture front ends (window, screensaver,
// web page) show it at most every third display frame: twenty presents a
// second, three drawing steps to a present at the normal pace. Each present
// costs a wake and a composite, which on a composited or software-rendered
// display is more than the drawing itself; the figures only add lines, so
// nothing shown is lost by the coarser steps. What answers a key (a freeze,
// the menu) and a repaint the window system asks for still come at the next
// frame.
inline constexpr int framesPerDrawingPresent = 3;

}  // namespace linefigs
