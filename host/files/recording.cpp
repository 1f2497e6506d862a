#include "host/files/recording.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "host/figures/figure_identity.h"

namespace linefigs {

namespace {
constexpr std::int64_t ticksPerCentisecond = 60;

bool samePicture(const Screen& a, const Screen& b) {
    if (a.mode() != b.mode()) return false;
    if (a.mode() == ScreenMode::Text) return true;  // nothing of it is recorded
    if (!(a.colourSelect() == b.colourSelect())) return false;
    const int size = a.width() * Screen::height;
    return std::equal(a.pixels(), a.pixels() + size, b.pixels());
}
}  // namespace

Recording::Recording(const std::string& path, int every, int outputScale, GifEffort effort)
    : gif_(path, outputScale, effort), every_(std::max(every, 1)) {}

void Recording::beforePoll(PollPurpose purpose, const Screen& screen) {
    // What the screen shows now stays in view for this poll.
    if (count_++ % static_cast<std::uint64_t>(every_) == 0) sample(screen);
    elapsed_ += Ticks(purpose == PollPurpose::PauseStep ? 30 : 100);
}

void Recording::presented(const Screen& screen, std::chrono::steady_clock::time_point now) {
    if (!start_) start_ = now;
    elapsed_ = std::chrono::duration_cast<Ticks>(now - *start_);
    if (count_++ % static_cast<std::uint64_t>(every_) == 0) sample(screen);
}

void Recording::describe(const PictureText& text) {
    gif_.setComment(commentText(text));
}

bool Recording::finish(const Screen& screen, std::string& error) {
    if (!held_ || !samePicture(*held_, screen)) {
        flushHeld();
        held_ = screen;
    }
    // The end picture gets what time is left; a frame lasts at least 1/100 s.
    record(*held_, std::max<std::int64_t>(elapsed_.count() / ticksPerCentisecond - written_, 1));
    held_.reset();
    if (error_.empty()) {
        try {
            gif_.finish();
        } catch (const std::exception& failure) {
            error_ = failure.what();
        }
    }
    error = error_;
    return error_.empty();
}

void Recording::sample(const Screen& screen) {
    if (held_ && samePicture(*held_, screen)) return;
    flushHeld();
    held_ = screen;
}

void Recording::flushHeld() {
    if (!held_) return;
    // Frame delays are whole centiseconds: each frame ends at the centisecond
    // its sample's time ends in, so the rounding never adds up. A sample shown
    // less than that leaves its time to the next one.
    const std::int64_t due = elapsed_.count() / ticksPerCentisecond - written_;
    if (due >= 1) record(*held_, due);
}

void Recording::record(const Screen& screen, std::int64_t centiseconds) {
    if (!error_.empty()) return;
    try {
        while (centiseconds > 0) {
            const std::int64_t part = std::min<std::int64_t>(centiseconds, INT_MAX);
            gif_.addFrame(screen, static_cast<int>(part));
            written_ += part;
            centiseconds -= part;
        }
    } catch (const std::exception& failure) {
        error_ = failure.what();
    }
}

}  // namespace linefigs
