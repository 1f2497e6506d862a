#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/local_clock.h"
#include "host/pacer.h"
#include "host/recording.h"
#include "host/signals.h"
#include "host/terminal/chafa_painter.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/picture_fit.h"
#include "host/terminal/row_updates.h"
#include "host/terminal/terminal_session.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace {
using Clock = std::chrono::steady_clock;

// At most 30 pictures a second: smooth to the eye, cheap enough for SSH.
constexpr auto presentInterval = std::chrono::microseconds(33'333);
// Pictures come less often when they would take more than this: bytes per
// second written (to a terminal here, and over SSH), and times the time spent
// making one.
constexpr double maxLocalBytesPerSecond = 16'000'000;
constexpr double maxRemoteBytesPerSecond = 1'000'000;
constexpr int maxWorkShare = 3;
// How long the rest of an escape sequence may take; a lone Esc waits this long.
constexpr auto escapeWait = std::chrono::milliseconds(40);
// A poll that waits for a key returns this often even when none comes.
constexpr auto idleWake = std::chrono::milliseconds(250);
// Without pacing, input is read this often rather than at every poll.
constexpr auto unpacedInputInterval = std::chrono::milliseconds(2);
// Removes the images a kitty terminal shows, so they do not pile up.
constexpr std::string_view kittyDeleteImages = "\x1b_Ga=d,d=A,q=2\x1b\\";

class TerminalBackend final : public Backend {
  public:
    TerminalBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                    std::optional<PictureMode> requested)
        : options_(options),
          screen_(screen),
          keyboard_(keyboard),
          pacer_(options.speed),
          painter_(requested),
          maxBytesPerSecond_(painter_.remote() ? maxRemoteBytesPerSecond : maxLocalBytesPerSecond) {
        // Before the terminal is taken, so a file that cannot be written is
        // reported on a terminal left as it was.
        if (!options.record.empty()) recording_.emplace(options.record, options.recordEvery);
        session_.emplace();
        installSignalHandlers(keyboard_);
        fitToTerminal();
    }

    ~TerminalBackend() override { removeSignalHandlers(); }

    TimeOfDay timeOfDay() override {
        return options_.startTime ? *options_.startTime : localTimeOfDay();
    }

    bool beforePoll(PollPurpose purpose) override {
        if (mustStop()) return false;
        const Clock::time_point deadline = pacer_.deadlineFor(purpose);
        Clock::time_point now = Clock::now();
        if (purpose != PollPurpose::waiting && deadline <= now &&
            now - lastInputCheck_ < unpacedInputInterval) {
            presentIfDue(now);
            return true;
        }
        takeInput(now);
        presentIfDue(now);
        if (purpose == PollPurpose::waiting) {
            // One sleep per poll: the program polls again at once when no key came.
            if (keyboard_.waiting() == 0) sleepUntil(now + idleWake);
        } else {
            while (now < deadline && !mustStop()) {
                sleepUntil(deadline);
                now = Clock::now();
            }
        }
        return !mustStop();
    }

    int finish(const ProgramEnd& end) override {
        removeSignalHandlers();
        std::string epilogue;
        if (end.kind == EndKind::error) {
            // The main screen keeps the last picture and the report once the
            // alternate screen is gone.
            epilogue = pictureForMainScreen();
            epilogue += end.report;
            epilogue += "\r\n";
        }
        session_->restore(epilogue);
        int status = statusOf(end);
        // The last picture has been in view until now.
        if (recording_) recording_->presented(screen_, Clock::now());
        if (std::string error; recording_ && !recording_->finish(screen_, error)) {
            std::fprintf(stderr, "linefigs: %s\n", error.c_str());
            if (status == 0) status = 1;
        }
        return status;
    }

  private:
    static int statusOf(const ProgramEnd& end) {
        switch (end.kind) {
            case EndKind::normal:
                return 0;
            case EndKind::error:
                return 1;
            case EndKind::stopped:
                break;
        }
        if (const int sig = pendingStopSignal(); sig != 0) return 128 + sig;
        // The terminal went away without a hang-up signal reaching us.
        return 128 + SIGHUP;
    }

    bool mustStop() const { return pendingStopSignal() != 0 || session_->lost(); }

    bool presentPending() const { return redrawAll_ || screen_.revision() != shownRevision_; }

    void fitToTerminal() {
        box_ = fitPicture(session_->size(), painter_.style().picture != PictureMode::symbols);
        painter_.setBox(box_);
        redrawAll_ = true;
    }

    // Sleeps until `until`, waking early for keys, a picture that is due, or
    // the end of the wait for an escape sequence.
    void sleepUntil(Clock::time_point until) {
        Clock::time_point wake = until;
        if (presentPending()) wake = std::min(wake, nextPresent_);
        if (decoder_.pending()) wake = std::min(wake, lastInput_ + escapeWait);
        const Clock::time_point now = Clock::now();
        if (wake > now) session_->waitForInput(wake - now);
        const Clock::time_point after = Clock::now();
        takeInput(after);
        presentIfDue(after);
    }

    void takeInput(Clock::time_point now) {
        lastInputCheck_ = now;
        if (session_->takeResize()) fitToTerminal();
        input_.clear();
        session_->readAvailable(input_);
        if (!input_.empty()) {
            decoder_.feed(input_, keys_);
            lastInput_ = now;
        } else if (decoder_.pending() && now - lastInput_ >= escapeWait) {
            decoder_.flush(keys_);
        }
        for (const Key& key : keys_)
            keyboard_.push(key);
        keys_.clear();
    }

    void presentIfDue(Clock::time_point now) {
        if (!presentPending() || now < nextPresent_) return;
        const std::uint64_t bytesBefore = session_->bytesWritten();
        present();
        // Heavy pictures (whole images) come less often, so that neither the
        // link nor the processor is flooded.
        const Clock::time_point done = Clock::now();
        const auto bytes = static_cast<double>(session_->bytesWritten() - bytesBefore);
        const auto sendTime = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(bytes / maxBytesPerSecond_));
        const Clock::duration pause = presentInterval;
        nextPresent_ = now + std::max({pause, sendTime, (done - now) * maxWorkShare});
        if (recording_) recording_->presented(screen_, now);
    }

    void present() {
        std::string out;
        const std::uint64_t revision = screen_.revision();
        if (screen_.mode() == ScreenMode::Text) {
            // The text screen before the start and after the end shows nothing.
            if (!showingText_ || redrawAll_) {
                out = "\x1b[0m\x1b[2J";
                if (painter_.style().picture == PictureMode::kitty) out += kittyDeleteImages;
                rows_.forget();
                showingText_ = true;
            }
        } else {
            const int width = screen_.width();
            const std::uint8_t border = borderRgbi(screen_);
            if (redrawAll_ || showingText_ || border != shownBorder_ || width != shownWidth_) {
                // Cleared in the border colour, which frames the picture.
                out += painter_.background(border);
                out += "\x1b[2J\x1b[0m";
                rows_.forget();
            }
            const std::string picture = paintScreen();
            if (painter_.style().picture == PictureMode::symbols) {
                rows_.update(picture, box_.left, box_.top, out);
            } else {
                if (painter_.style().picture == PictureMode::kitty) out += kittyDeleteImages;
                appendCursorMove(out, box_.left, box_.top);
                out += picture;
            }
            showingText_ = false;
            shownBorder_ = border;
            shownWidth_ = width;
        }
        redrawAll_ = false;
        shownRevision_ = revision;
        if (!out.empty()) session_->write(out);
    }

    std::string paintScreen() {
        const int width = screen_.width();
        rgb_.resize(static_cast<std::size_t>(width) * Screen::height);
        renderRgb(screen_, rgb_);
        return painter_.paint(rgb_, width, Screen::height);
    }

    // The picture as plain lines below whatever the main screen shows.
    std::string pictureForMainScreen() {
        if (screen_.mode() == ScreenMode::Text) return {};
        const std::string picture = paintScreen();
        std::string lines;
        lines.reserve(picture.size() + 64);
        for (const char c : picture) {
            if (c == '\n') lines += '\r';
            lines += c;
        }
        lines += "\r\n";
        return lines;
    }

    const HostOptions& options_;
    Screen& screen_;
    Keyboard& keyboard_;
    Pacer pacer_;
    ChafaPainter painter_;
    const double maxBytesPerSecond_;
    std::optional<Recording> recording_;
    std::optional<TerminalSession> session_;
    KeyDecoder decoder_;
    RowUpdates rows_;
    PictureBox box_;

    std::string input_;
    std::vector<Key> keys_;
    std::vector<std::uint32_t> rgb_;
    Clock::time_point lastInput_{};
    Clock::time_point lastInputCheck_{};
    Clock::time_point nextPresent_{};
    std::uint64_t shownRevision_ = 0;
    bool redrawAll_ = true;
    bool showingText_ = false;
    std::uint8_t shownBorder_ = 0;
    int shownWidth_ = 0;
};
}  // namespace

std::unique_ptr<Backend> makeTerminalBackend(const HostOptions& options, Screen& screen,
                                             Keyboard& keyboard) {
    if (!TerminalSession::available()) return nullptr;
    return std::make_unique<TerminalBackend>(options, screen, keyboard,
                                             pictureModeNamed(options.terminalMode));
}
