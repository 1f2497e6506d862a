#include "host/frontend/runner.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/data_messages/data_words.h"
#include "host/figures/data_digest.h"
#include "host/figures/figure_on_show.h"
#include "host/figures/figure_title.h"
#include "host/frontend/run_pictures.h"
#include "host/presenting/skip_note.h"
#include "host/process/signals.h"
#include "host/timing/frame_schedule.h"
#include "host/timing/local_clock.h"
#include "host/timing/pacer.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// A notice in the title (a screenshot saved or not) stays this long.
constexpr auto noticeTime = std::chrono::seconds(5);
// Words about the data come once, at the start, and take longer to read.
constexpr auto dataNoticeTime = std::chrono::seconds(15);
constexpr const char* programName = "linefigs";
// How long past its time a drawing step may wait for the next present: well
// under the pacer's limit of a lag it catches up.
constexpr auto maxHold = std::chrono::milliseconds(50);

class Runner final : public Backend, private FrontEndHost {
  public:
    Runner(const HostOptions& options, Screen& screen, Keyboard& keyboard,
           const RunnerSettings& settings)
        : options_(options),
          screen_(screen),
          keyboard_(keyboard),
          settings_(settings),
          pictures_(options, screen, settings.keepsStrokes, settings.recordEffort),
          pacer_(settings.shows ? options.speed : 0.0) {}

    // The front end is made once the recording's file is open, so that a
    // file that cannot be written is told on a platform left as it was.
    bool start(std::unique_ptr<FrontEnd> frontEnd) {
        if (!frontEnd) return false;
        front_ = std::move(frontEnd);
        // SIGTERM and SIGHUP end the run at the next poll, so that what is
        // recorded is kept; SIGINT is the keyboard's break where there are keys.
        if (settings_.takesKeys && settings_.shows) {
            installSignalHandlers(keyboard_);
        } else {
            installStopSignalHandlers();
        }
        front_->connect(*this);
        if (settings_.shows) {
            showTitle();
            present(front_->now());
        }
        return true;
    }

    ~Runner() override {
        front_.reset();
        removeSignalHandlers();
    }

    TimeOfDay timeOfDay() override {
        const TimeOfDay time = options_.startTime ? *options_.startTime : localTimeOfDay();
        // Read once, for the seed: the figures are numbered from it.
        figure_.emplace(time, dataIdentity(options_.dataRead), options_.figure.value_or(1));
        return time;
    }

    bool beforePoll(PollPurpose purpose) override {
        if (note_) {
            // The skip is over: the run's screen takes the note's place whole.
            note_.reset();
            whole_ = true;
            pictures_.shownAgain();
        }
        if (figure_) figure_->beforePoll(purpose, screen_);
        if (!settings_.shows) return unseenPoll(purpose);
        if (!front_->startPoll(purpose)) return false;
        followFigure(purpose);
        ++polls_;
        Clock::time_point now = front_->now();
        const Clock::time_point deadline = pacer_.deadlineFor(purpose, now);
        const bool waiting = purpose == PollPurpose::Waiting;
        if (!waiting && !pacer_.enabled()) {
            if (now - lastFetch_ >= settings_.unpacedEventInterval) fetch(now);
            lookAt(now, false);
            return !stopping();
        }
        if (waiting || now - lastFetch_ >= settings_.pacedEventInterval) fetch(now);
        // A pause's polls change nothing on show and may run ahead of their
        // time: a key that comes meanwhile ends the wait at once.
        const auto ahead =
            purpose == PollPurpose::PauseStep ? settings_.idleWait : Clock::duration::zero();
        bool waited = false;
        for (;;) {
            if (stopping()) return false;
            now = front_->now();
            lookAt(now, waiting);
            Clock::time_point wake;
            if (waiting) {
                if (waited || keyboard_.waiting() > 0) return true;
                wake = now + settings_.idleWait;
                if (changed()) wake = std::min(wake, nextPresent(true));
            } else if (settings_.holdStepsForPresent) {
                // Held for the next present, so that the steps between two
                // presents share one wake; a few frames past the step's time
                // at most, which the pacer catches up, so a slow rate never
                // slows the drawing.
                const Clock::time_point held =
                    std::min(nextPresent(false), std::max(frames_.next(), deadline + maxHold));
                const auto paced = pacedWake(now, deadline, changed(), held, ahead);
                if (!paced) return true;
                wake = *paced;
            } else {
                if (now >= deadline) return true;
                wake = changed() ? std::min(deadline, nextPresent(false)) : deadline;
            }
            if (noticeUntil_) wake = std::min(wake, *noticeUntil_);
            front_->waitUntil(wake);
            waited = true;
        }
    }

    bool whileUnseen(const SkipProgress& progress, Keyboard& typed) override {
        if (!settings_.shows) {
            pictures_.skipBegins();
            return pendingStopSignal() == 0;
        }
        if (!note_) {
            note_.emplace(settings_.takesKeys);
            pictures_.skipBegins();
        }
        keysTo_ = &typed;
        fetch(front_->now());
        keysTo_ = &keyboard_;
        const Clock::time_point now = front_->now();
        if (note_->update(progress) || front_->redrawWanted()) {
            front_->present(note_->screen(), true);
            // What a recording shows is what was on show: the note, never
            // the figures drawn unseen.
            pictures_.presented(note_->screen(), now);
        }
        endNotice(now);
        return !stopping();
    }

    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        if (figure_) figure_->figureBegins(kind, randomState);
        pictures_.shownAgain();
        if (settings_.shows) showTitle();
    }

    void coordinatesLoaded(const ReadingFacts& facts) override {
        if (!settings_.dataWordsInTitle) return;
        const std::string words = notNumbersWords(facts);
        if (!words.empty()) notice(words, dataNoticeTime);
    }

    bool drawsOnTheTerminal() const override { return front_->drawsOnTheTerminal(); }

    int finish(const ProgramEnd& end) override {
        int status = end.kind == EndKind::Error ? 1 : 0;
        if (const int signal = pendingStopSignal(); signal != 0) status = 128 + signal;
        // What is wrong with the data stays in the title as long as the report.
        if (end.kind == EndKind::Error && !stopping() && settings_.dataWordsInTitle && end.data) {
            if (const std::string words = dataFailureWords(*end.data); !words.empty())
                notice(words, std::nullopt);
        }
        status = front_->finish(end, status);
        const bool stopBefore = pendingStopSignal() != 0;
        std::vector<std::string> errors;
        closePictures(end.kind == EndKind::Normal, errors);
        for (const std::string& error : errors)
            std::cerr << "linefigs: " << error << '\n';
        if (!errors.empty() && status == 0) status = 1;
        // A stop that came while the pictures waited for their reader (a FIFO).
        if (const int signal = pendingStopSignal(); signal != 0 && !stopBefore)
            status = 128 + signal;
        removeSignalHandlers();
        return status;
    }

  private:
    // FrontEndHost
    Keyboard& keys() override { return *keysTo_; }
    void screenshot() override {
        // Not while the skip's note stands in for a screen nobody has seen.
        if (note_) return;
        const int scale =
            options_.outputScaleGiven ? options_.outputScale : front_->screenshotScale();
        notice(pictures_.screenshot(figureOnShow(), scale), noticeTime);
    }
    void svgPicture() override {
        if (!note_) notice(pictures_.svgPicture(figureOnShow()), noticeTime);
    }
    void writePicturesNow() override { pictures_.writeStills(figureOnShow()); }
    void copyFigure() override {
        const std::optional<FigureIdentity> figure = figureOnShow();
        if (note_ || !figure) {
            notice("no figure on show to copy", noticeTime);
            return;
        }
        const std::string command = showCommand(*figure);
        notice(front_->copyText(command) ? "copied " + command : "could not copy " + command,
               noticeTime);
    }
    void platformLost() override {
        std::vector<std::string> errors;
        closePictures(false, errors);
    }
    std::uint64_t polls() const override { return polls_; }
    std::optional<FigureIdentity> figureOnShow() const override {
        return figure_ ? figure_->identity() : std::nullopt;
    }

    // A run nobody watches: the front end counts its polls and feeds its
    // keys; the recording takes every poll at the normal pace.
    bool unseenPoll(PollPurpose purpose) {
        if (!front_->startPoll(purpose)) return false;
        pictures_.polled(purpose, screen_);
        ++polls_;
        return true;
    }

    void closePictures(bool endedNormally, std::vector<std::string>& errors) {
        // A recording ended during a skip keeps the note that was on show,
        // never the figures drawn unseen.
        const std::optional<Clock::time_point> now =
            settings_.shows && front_ ? std::optional(front_->now()) : std::nullopt;
        pictures_.finish(shown(), endedNormally, now, errors,
                         note_ ? std::nullopt : figureOnShow());
    }

    const Screen& shown() const { return note_ ? note_->screen() : screen_; }

    bool stopping() const { return front_->closed() || pendingStopSignal() != 0; }
    bool changed() const {
        return whole_ || front_->redrawWanted() || screen_.revision() != presentedRevision_;
    }

    void fetch(Clock::time_point now) {
        front_->fetchEvents();
        lastFetch_ = now;
    }

    // One look at the front end: a notice that has had its time goes, and
    // the screen is presented when it changed and a present is due.
    void lookAt(Clock::time_point now, bool waiting) {
        endNotice(now);
        if (changed() && now >= nextPresent(waiting)) present(now);
    }

    // A wait for a key, a key not yet read (a freeze or Esc follows from it)
    // and a repaint are shown at the next frame; the lines of a figure being
    // drawn wait for the drawing's grid, which the present rate sets.
    bool presentAtNextFrame(bool waiting) const {
        return waiting || keyboard_.waiting() > 0 || front_->redrawWanted() || whole_;
    }
    Clock::time_point nextPresent(bool waiting) const {
        return presentAtNextFrame(waiting) ? frames_.next()
                                           : std::max(frames_.next(), drawingFrames_.next());
    }

    void present(Clock::time_point now) {
        front_->present(screen_, whole_ || front_->redrawWanted());
        whole_ = false;
        presentedRevision_ = screen_.revision();
        const Clock::duration period = front_->framePeriod();
        frames_.setPeriod(period);
        frames_.presented(now);
        drawingFrames_.setPeriod(drawingPeriod(period));
        drawingFrames_.presented(now);
        pictures_.presented(screen_, now);
    }

    Clock::duration drawingPeriod(Clock::duration frame) const {
        const double rate = settings_.drawingPresentsPerSecond;
        if (rate <= 0) return frame;
        const auto asked =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        return std::max(frame, asked);
    }

    void notice(const std::string& words, std::optional<Clock::duration> time) {
        notice_ = words;
        noticeUntil_.reset();
        if (time) noticeUntil_ = front_->now() + *time;
        showTitle();
    }
    void endNotice(Clock::time_point now) {
        if (!noticeUntil_ || now < *noticeUntil_) return;
        notice_.clear();
        noticeUntil_.reset();
        showTitle();
    }
    // The figure on show leaves the title at the menu, and is frozen while
    // the program waits for a key over it.
    void followFigure(PollPurpose purpose) {
        const bool named = figure_ && figure_->onShow();
        const bool frozen = named && purpose == PollPurpose::Waiting;
        if (named == named_ && frozen == frozen_) return;
        named_ = named;
        frozen_ = frozen;
        showTitle();
    }

    // A notice for a while, else the figure on show.
    void showTitle() {
        std::string title = programName;
        if (!notice_.empty()) {
            title += ": " + notice_;
        } else if (const std::optional<FigureIdentity> figure = figureOnShow()) {
            title += ": " + figureTitle(*figure, frozen_);
        }
        if (title == shownTitle_) return;
        shownTitle_ = title;
        front_->setTitle(title);
    }

    const HostOptions& options_;
    Screen& screen_;
    Keyboard& keyboard_;
    RunnerSettings settings_;
    RunPictures pictures_;
    std::unique_ptr<FrontEnd> front_;
    Keyboard* keysTo_ = &keyboard_;
    Pacer pacer_;
    std::uint64_t polls_ = 0;
    std::uint64_t presentedRevision_ = 0;
    bool whole_ = true;
    Clock::time_point lastFetch_{};
    FrameSchedule frames_{std::chrono::milliseconds(16)};  // the period is the front end's
    FrameSchedule drawingFrames_{std::chrono::milliseconds(16)};
    std::string notice_;
    std::optional<Clock::time_point> noticeUntil_;
    std::string shownTitle_;
    // What the title says of the figure on show.
    bool named_ = false;
    bool frozen_ = false;
    // On show while the figures before --figure's are drawn unseen.
    std::optional<SkipNote> note_;
    // Which figure the program draws; made when the start time is read.
    std::optional<FigureOnShow> figure_;
};
}  // namespace

RunnerSettings RunnerSettings::forWindow() {
    RunnerSettings settings;
    settings.drawingPresentsPerSecond = 0;
    // While drawing, a sleep ends early when the window system sends
    // something, and the events are fetched then; and at least this often
    // besides, for what comes another way (an input method's text).
    settings.pacedEventInterval = std::chrono::milliseconds(100);
    // Without pacing the program polls as fast as it can; the window's events
    // are still fetched this often.
    settings.unpacedEventInterval = std::chrono::milliseconds(2);
    settings.dataWordsInTitle = true;
    settings.keepsStrokes = true;
    settings.recordEffort = GifEffort::Quick;
    return settings;
}

RunnerSettings RunnerSettings::forScreensaver() {
    RunnerSettings settings;
    settings.drawingPresentsPerSecond = 20;
    settings.takesKeys = false;
    // While drawing, a sleep ends early when the window system sends
    // something, and the events are fetched then. A fetch every tenth of a
    // second besides, with nothing to fetch, cost a tenth of what drawing
    // costs; once a second is a margin.
    settings.pacedEventInterval = std::chrono::seconds(1);
    settings.unpacedEventInterval = std::chrono::milliseconds(10);
    return settings;
}

std::unique_ptr<Backend> makeRunner(
    const HostOptions& options, Screen& screen, Keyboard& keyboard, const RunnerSettings& settings,
    const std::function<std::unique_ptr<FrontEnd>()>& makeFrontEnd) {
    RunnerSettings asked = settings;
    if (options.presentRate) asked.drawingPresentsPerSecond = *options.presentRate;
    auto runner = std::make_unique<Runner>(options, screen, keyboard, asked);
    if (!runner->start(makeFrontEnd())) return nullptr;
    return runner;
}

}  // namespace linefigs
