#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace linefigs {

class Screen;

// Records what the screen shows as an animated GIF, one frame per call. Only
// the changed rectangle of each frame is stored, with the picture's few
// colours as the palette. The frames go to a temporary file beside the target,
// which finish() completes and renames into place; the destructor calls it
// too, so every clean end (an error report, a signal, a closed window) leaves
// what was recorded so far readable, and a killed run or a failed write never
// leaves a broken file under the target's name.
// How hard each frame's compression searches. A headless run is unpaced and
// takes the smallest of every way; a window or terminal records while it
// paces the picture, so a frame there takes the four quick ways only.
enum class GifEffort : std::uint8_t { Smallest, Quick };

class GifRecorder {
  public:
    // Opens `path` for writing; throws std::runtime_error when it cannot.
    // Frames are the screen's own size at output scale 0, or the picture at
    // 4:3, 320 N x 240 N, at output scale N (host/pictures/output_picture.h).
    explicit GifRecorder(const std::string& path, int outputScale = 0,
                         GifEffort effort = GifEffort::Smallest);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Adds the screen as it is now, to be shown for `delayCentiseconds`
    // (at least 1). A frame equal to the previous one only lengthens that one.
    void addFrame(const Screen& screen, int delayCentiseconds);
    // A comment the file ends with, for what the recording shows.
    void setComment(std::string text);
    // Writes the trailer and closes the file; later calls do nothing.
    void finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace linefigs
