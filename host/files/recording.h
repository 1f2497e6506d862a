#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/platform.h"
#include "host/files/gif_recorder.h"
#include "screen/screen.h"

namespace linefigs {

struct PictureText;

// What --record and --record-every ask of a backend: a sample of the screen
// every K polls (headless) or every K presents (window, terminal), each shown
// in the GIF until the next sample. Write failures end the recording, never
// the run; finish() reports them.
class Recording {
  public:
    // Opens the file; throws std::runtime_error when it cannot. Frames have
    // the size of GifRecorder's `outputScale`.
    Recording(const std::string& path, int every, int outputScale = 0,
              GifEffort effort = GifEffort::Smallest);

    // Headless: call before every poll that runs. The poll lasts what it
    // would at the default pace: 1/60 s after a drawing step, 1/200 s in a
    // pause, and 1/60 s while a key is awaited.
    void beforePoll(PollPurpose purpose, const Screen& screen);
    // Window, terminal: call when `screen` has just been put in view.
    void presented(const Screen& screen, std::chrono::steady_clock::time_point now);

    // What the recording shows, said in the file's comment.
    void describe(const PictureText& text);

    // The run has ended with `screen` in view: writes the last frame and
    // closes the file. Returns false with the reason when anything failed.
    bool finish(const Screen& screen, std::string& error);

  private:
    // Time in 1/6000 s, so that both poll lengths are whole numbers.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 6000>>;

    void sample(const Screen& screen);
    void flushHeld();
    void record(const Screen& screen, std::int64_t centiseconds);

    GifRecorder gif_;
    int every_;
    std::uint64_t count_ = 0;     // polls or presents seen
    Ticks elapsed_{0};            // since the start of the recording
    std::int64_t written_ = 0;    // centiseconds given to frames so far
    std::optional<Screen> held_;  // the last sample, not yet given its time
    std::optional<std::chrono::steady_clock::time_point> start_;
    std::string error_;
};

}  // namespace linefigs
