#pragma once

// The window's recording: every frame goes into the GIF with the time it was
// on show. While the picture stands still the frame on show is lengthened now
// and then, so that an end at any moment keeps the right durations.

#include <chrono>
#include <memory>

#include "host/files/gif_recorder.h"

namespace linefigs {

class Screen;

class FrameRecording {
  public:
    using Clock = std::chrono::steady_clock;

    // `recorder` may be null: then nothing is recorded. Every `every`-th
    // present becomes a frame.
    FrameRecording(std::unique_ptr<GifRecorder> recorder, int every, Clock::time_point start);

    // A present of `screen` at `now`.
    void presented(const Screen& screen, Clock::time_point now);
    // The picture on show has not changed since the last present.
    void stillPicture(const Screen& screen, Clock::time_point now);
    // Ends the GIF with the frame on show; a failure is reported on stderr.
    void finish(const Screen& screen);
    // A write failed: the run ends with status 1, as a headless one does.
    bool failed() const { return failed_; }

  private:
    void record(const Screen& screen, Clock::time_point now);

    std::unique_ptr<GifRecorder> recorder_;
    int every_;
    Clock::time_point lastRecorded_;
    int presentsSinceRecorded_ = 0;
    bool failed_ = false;
};

}  // namespace linefigs
