/*
 * Turns presents and still spells into recorder frames, each carrying the whole centiseconds since
 * the last one. Both paths meet in record(), which drops the recorder when a write fails, so later
 * calls do nothing while failed_ stays set.
 */
#include "host/window/frame_recording.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace linefigs {

namespace {
// While the picture stands still the recording learns this often that it does.
constexpr auto recordingTick = std::chrono::milliseconds(50);
constexpr auto centisecond = std::chrono::milliseconds(10);
}  // namespace

FrameRecording::FrameRecording(std::unique_ptr<GifRecorder> recorder, int every,
                               Clock::time_point start)
    : recorder_(std::move(recorder)), every_(std::max(every, 1)), lastRecorded_(start) {}

void FrameRecording::presented(const Screen& screen, Clock::time_point now) {
    if (recorder_ && ++presentsSinceRecorded_ >= every_) record(screen, now);
}

void FrameRecording::stillPicture(const Screen& screen, Clock::time_point now) {
    if (recorder_ && now - lastRecorded_ >= recordingTick) record(screen, now);
}

void FrameRecording::record(const Screen& screen, Clock::time_point now) {
    const auto centiseconds = (now - lastRecorded_) / centisecond;
    // The present count is kept here, so the next present tries again.
    if (centiseconds < 1) return;
    // Advancing by whole centiseconds, not to now, carries the remainder over: presents 16 ms
    // apart give 1, then 2 (6 + 16 = 22 ms), so rounding losses do not add up.
    lastRecorded_ += centiseconds * centisecond;
    presentsSinceRecorded_ = 0;
    try {
        recorder_->addFrame(screen, static_cast<int>(std::min<long long>(centiseconds, 1 << 30)));
    } catch (const std::exception& failure) {
        std::cerr << "linefigs: recording stopped: " << failure.what() << '\n';
        recorder_.reset();
        failed_ = true;
    }
}

void FrameRecording::finish(const Screen& screen) {
    if (!recorder_) return;
    record(screen, Clock::now());
    try {
        // record() may just have dropped the recorder.
        if (recorder_) recorder_->finish();
    } catch (const std::exception& failure) {
        std::cerr << "linefigs: " << failure.what() << '\n';
        failed_ = true;
    }
    recorder_.reset();
}

}  // namespace linefigs
