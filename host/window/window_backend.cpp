#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "host/backend.h"
#include "host/data_messages/data_words.h"
#include "host/files/gif_recorder.h"
#include "host/frontend/snapshots.h"
#include "host/pictures/stroke_recorder.h"
#include "host/presenting/skip_note.h"
#include "host/process/signals.h"
#include "host/timing/drawing_presents.h"
#include "host/timing/frame_schedule.h"
#include "host/timing/local_clock.h"
#include "host/timing/pacer.h"
#include "host/window/frame_recording.h"
#include "host/window/sdl_video.h"
#include "host/window/window_events.h"
#include "host/window/x_error_handlers.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// A waiting poll sleeps at most this long, so a signal is seen soon.
constexpr auto idleWait = std::chrono::milliseconds(100);
// Without pacing the program polls as fast as it can; the window's events
// are still fetched this often.
constexpr auto unpacedEventInterval = std::chrono::milliseconds(2);
// While drawing, a sleep ends early when the window system sends something,
// and the events are fetched then; and at least this often besides, for what
// comes another way (an input method's text).
constexpr auto pacedEventInterval = std::chrono::milliseconds(100);
// A notice in the window's title (a screenshot saved or not) stays this long.
constexpr auto noticeTime = std::chrono::seconds(5);
// Words about the data come once, at the start, and take longer to read.
constexpr auto dataNoticeTime = std::chrono::seconds(15);

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// The window backend: presents the screen whenever it changed, at most every
// third display refresh while a figure is drawn and at the next one for what
// answers a key or the window system, paces the polls for the eye and feeds
// the keys typed into the window to the keyboard.
class WindowBackend final : public Backend {
  public:
    WindowBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                  std::unique_ptr<SdlVideo> video, std::unique_ptr<GifRecorder> recorder)
        : options_(options),
          screen_(screen),
          keyboard_(keyboard),
          video_(std::move(video)),
          events_(
              keyboard, *video_, [this] { screenshot(); }, [this] { svgPicture(); }),
          recording_(std::move(recorder), options.recordEvery, Clock::now()),
          pacer_(options.speed) {
        installSignalHandlers(keyboard_);
        // The process ends from inside Xlib when the display goes away; the
        // recording is finished first, so that what was recorded is kept.
        onDisplayLost([this] { recording_.finish(shown()); });
        present(Clock::now());
    }

    ~WindowBackend() override {
        onDisplayLost(nullptr);
        video_.reset();
        removeSignalHandlers();
    }

    TimeOfDay timeOfDay() override {
        return options_.startTime ? *options_.startTime : localTimeOfDay();
    }

    bool beforePoll(PollPurpose purpose) override {
        if (note_) {
            // The skip is over: the run's screen takes the note's place whole.
            note_.reset();
            events_.wantRedraw();
            if (!strokes_) strokes_.emplace(screen_);
        }
        const Clock::time_point deadline = pacer_.deadlineFor(purpose);
        const bool waiting = purpose == PollPurpose::Waiting;
        if (!waiting && !pacer_.enabled()) return unpacedPoll();

        if (waiting || Clock::now() - events_.lastFetch() >= pacedEventInterval) events_.fetch();
        // A pause's polls change nothing on show and may run ahead of their
        // time: a key that comes meanwhile ends the wait at once.
        const auto ahead =
            purpose == PollPurpose::PauseStep ? Clock::duration(idleWait) : Clock::duration::zero();
        bool waited = false;
        for (;;) {
            if (stopping()) return false;
            const auto now = Clock::now();
            endNotice(now);
            if (changed() && presentDue(now, waiting)) present(now);
            noteStillPicture(now);
            Clock::time_point wake;
            if (waiting) {
                if (waited || keyboard_.waiting() > 0) return true;
                wake = now + idleWait;
                if (changed()) wake = std::min(wake, frames_.next());
            } else {
                const auto paced = pacedWake(now, deadline, changed(), nextPresent(waiting), ahead);
                if (!paced) return true;
                wake = *paced;
            }
            if (waiting) {
                events_.waitFor(wake - now);
            } else {
                events_.sleepUntil(wake);
            }
            waited = true;
        }
    }

    // Strokes drawn unseen are of no use: a figure begins on a plain screen,
    // so watching starts afresh with the figure shown (or the menu, after
    // Esc), and the skip runs a quarter faster.
    bool whileUnseen(const SkipProgress& progress, Keyboard& typed) override {
        if (!note_) {
            note_.emplace(true);
            strokes_.reset();
        }
        events_.sendKeysTo(typed);
        events_.fetch();
        events_.sendKeysTo(keyboard_);
        if (note_->update(progress) || events_.redrawWanted()) {
            video_->present(note_->screen(), true);
            events_.redrawn();
        }
        endNotice(Clock::now());
        return !stopping();
    }

    void figureBegins(FigureKind /*kind*/, std::uint32_t /*randomState*/) override {
        if (!strokes_) strokes_.emplace(screen_);
    }

    // Standard error is out of sight for a window started from the desktop:
    // the plain words about the data stand in the title too.
    void coordinatesLoaded(const ReadingFacts& facts) override {
        const std::string words = notNumbersWords(facts);
        if (words.empty()) return;
        video_->showNotice(words);
        noticeUntil_ = Clock::now() + dataNoticeTime;
    }

    int finish(const ProgramEnd& end) override {
        int status = end.kind == EndKind::Error ? 1 : 0;
        // The report stays readable until the user has seen it, and what is
        // wrong with the data stays in the title as long.
        if (end.kind == EndKind::Error && !stopping()) {
            if (end.data) {
                if (const std::string words = dataFailureWords(*end.data); !words.empty()) {
                    video_->showNotice(words);
                    noticeUntil_.reset();
                }
            }
            showReport();
        }
        if (const int signal = pendingStopSignal(); signal != 0) status = 128 + signal;
        if (!refusedXRequest().empty() && status == 0) status = 1;
        onDisplayLost(nullptr);
        recording_.finish(shown());
        if (recording_.failed() && status == 0) status = 1;
        video_.reset();
        removeSignalHandlers();
        return status;
    }

  private:
    // What the window shows: the run's screen, or the skip's note, which a
    // recording ended during the skip keeps in place of the unseen figures.
    const Screen& shown() const { return note_ ? note_->screen() : screen_; }

    bool stopping() const {
        return events_.closed() || pendingStopSignal() != 0 || !refusedXRequest().empty();
    }
    bool changed() const {
        return events_.redrawWanted() || screen_.revision() != presentedRevision_;
    }

    bool unpacedPoll() {
        const auto now = Clock::now();
        if (now - events_.lastFetch() >= unpacedEventInterval) events_.fetch();
        endNotice(now);
        if (changed() && presentDue(now, false)) present(now);
        noteStillPicture(now);
        return !stopping();
    }

    // A wait for a key, a key not yet read (a freeze or Esc follows from it)
    // and a repaint the window system asks for are shown at the next frame;
    // the lines of a figure being drawn wait for the drawing's coarser grid.
    bool presentAtNextFrame(bool waiting) const {
        return waiting || keyboard_.waiting() > 0 || events_.redrawWanted();
    }
    bool presentDue(Clock::time_point now, bool waiting) const {
        return frames_.due(now) && (presentAtNextFrame(waiting) || drawingFrames_.due(now));
    }
    Clock::time_point nextPresent(bool waiting) const {
        return presentAtNextFrame(waiting) ? frames_.next()
                                           : std::max(frames_.next(), drawingFrames_.next());
    }

    void present(Clock::time_point now) {
        video_->present(screen_, events_.redrawWanted());
        presentedRevision_ = screen_.revision();
        events_.redrawn();
        frames_.setPeriod(video_->refreshPeriod());
        frames_.presented(now);
        drawingFrames_.setPeriod(video_->refreshPeriod() * framesPerDrawingPresent);
        drawingFrames_.presented(now);
        recording_.presented(screen_, now);
    }

    // F12: the title tells for a while what became of the screenshot, and
    // the drawing goes on; not while the skip's note stands in for a screen
    // nobody has seen.
    void screenshot() {
        if (note_) return;
        video_->showNotice(
            takeScreenshot(options_.startDirectory, screen_, options_.outputScale).notice);
        noticeUntil_ = Clock::now() + noticeTime;
    }

    // Shift+F12: the figure as lines, told the same way.
    void svgPicture() {
        if (note_) return;
        video_->showNotice(
            takeSvgPicture(options_.startDirectory, screen_, *strokes_, options_.outputScale)
                .notice);
        noticeUntil_ = Clock::now() + noticeTime;
    }

    void endNotice(Clock::time_point now) {
        if (!noticeUntil_ || now < *noticeUntil_) return;
        video_->showNotice("");
        noticeUntil_.reset();
    }

    void noteStillPicture(Clock::time_point now) {
        if (!changed()) recording_.stillPicture(screen_, now);
    }

    // After a run-time error: the report stays on show until a key is pressed
    // or the window is closed.
    void showReport() {
        events_.dropKeys();
        events_.forgetKeyPress();
        events_.wantRedraw();
        while (!events_.keyPressed() && !stopping()) {
            const auto now = Clock::now();
            endNotice(now);
            if (changed()) present(now);
            noteStillPicture(now);
            events_.waitFor(idleWait);
        }
    }

    const HostOptions& options_;
    Screen& screen_;
    Keyboard& keyboard_;
    std::unique_ptr<SdlVideo> video_;
    // Shift+F12 may come at any time: the strokes are always kept, but for
    // those of a skip, which nobody sees.
    std::optional<StrokeRecorder> strokes_{std::in_place, screen_};
    WindowEvents events_;
    FrameRecording recording_;
    Pacer pacer_;
    std::uint64_t presentedRevision_ = 0;
    FrameSchedule frames_{std::chrono::milliseconds(16)};  // the period is the video's
    FrameSchedule drawingFrames_{std::chrono::milliseconds(50)};
    std::optional<Clock::time_point> noticeUntil_;
    // On show while the figures before --figure's are drawn unseen.
    std::optional<SkipNote> note_;
};
}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const HostOptions& options, Screen& screen,
                                           Keyboard& keyboard) {
    if (!hasDisplay()) return nullptr;
    std::string why;
    auto video = SdlVideo::open({options.scale, options.squarePixels, options.fullscreen}, why);
    if (!video) {
        // Asked for by name, the window deserves a reason; otherwise another
        // backend is tried quietly.
        if (options.backend == BackendKind::Window) std::cerr << "linefigs: " << why << '\n';
        return nullptr;
    }
    std::unique_ptr<GifRecorder> recorder;
    if (!options.record.empty())
        recorder =
            std::make_unique<GifRecorder>(options.record, options.outputScale, GifEffort::Quick);
    return std::make_unique<WindowBackend>(options, screen, keyboard, std::move(video),
                                           std::move(recorder));
}

}  // namespace linefigs
