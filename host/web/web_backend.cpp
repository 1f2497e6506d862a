#include "host/web/web_backend.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/data_messages/data_words.h"
#include "host/figures/figure_start.h"
#include "host/figures/plain_run_figure.h"
#include "host/timing/local_clock.h"
#include "host/web/page.h"
#include "host/web/web_session.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
// Work between two turns of the browser: most of a 60 Hz frame, leaving the
// rest for the page to show the picture and take events.
constexpr auto frameBudget = std::chrono::milliseconds(12);
// Work between two turns while figures are skipped unseen: nothing is drawn
// meanwhile, and each turn costs a clamped timer of about 4 ms, so the
// turns come less often, still well within what a page may take to answer.
constexpr auto unseenBudget = std::chrono::milliseconds(40);

// The random kind of kind=random, the same for the same start time.
std::uint32_t kindSeed(const HostOptions& options) {
    if (!options.startTime) return static_cast<std::uint32_t>(std::time(nullptr));
    const TimeOfDay& t = *options.startTime;
    return static_cast<std::uint32_t>(((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 +
                                      t.hundredths);
}

}  // namespace

WebBackend::WebBackend(WebSession& session, Screen& screen, Keyboard& keyboard)
    : session_(session),
      screen_(screen),
      keyboard_(keyboard),
      // A scripted run is compared with a headless one, which is never paced.
      pacedSpeed_(session.options.host.speed),
      pacer_(session.options.host.polls ? 0.0 : pacedSpeed_),
      script_(session.options.host.keys),
      chooser_(session.options.host.kind, false, kindSeed(session.options.host)),
      skip_(figureStart(session.options.host).firstShown),
      lastYield_(Clock::now()) {
    unseen_ = !skip_.showing();
    // Strokes drawn unseen are of no use: a figure begins on a plain screen,
    // so watching starts afresh where the skip ends, and the skip runs a
    // quarter faster.
    if (unseen_) session_.strokes.reset();
    session_.watch = FigureWatch{};
    session_.onShow.reset();
    session_.polls = 0;
    session_.keyLog.clear();
    session_.figureKind = 0;
    page::showFigure("");
    session_.view.showAgain(screen_);
    setState("drawing");
}

TimeOfDay WebBackend::timeOfDay() {
    const auto& start = session_.options.host.startTime;
    session_.startTime = start ? *start : localTimeOfDay();
    // The digest of a file of the user's is the page's to give, when a picture is saved.
    session_.onShow.emplace(session_.startTime, DataIdentity{session_.dataFile, {}},
                            session_.options.host.figure.value_or(1));
    return session_.startTime;
}

void WebBackend::figureBegins(FigureKind kind, std::uint32_t randomState) {
    if (session_.onShow) session_.onShow->figureBegins(kind, randomState);
    skip_.figureBegins();
    if (!skip_.showing()) return;
    endUnseen();
    static constexpr const char* names[] = {"", "Line", "Angle", "TriAng"};
    session_.figureKind = static_cast<int>(kind);
    // Counted from the address's figure=, which may lie periods of the
    // random source further than the first number of the same figure.
    session_.figureNumber = plainRunFigure(kind, randomState, session_.startTime,
                                           session_.options.host.figure.value_or(1))
                                .value_or(0);
    page::showFigure(std::string(names[session_.figureKind]) + " figure " +
                     std::to_string(session_.figureNumber));
    session_.watch.setStartTime(session_.startTime);
    if (session_.watch.figureBegins(session_.figureKind, session_.figureNumber)) {
        page::describePicture(session_.watch.description());
    }
}

bool WebBackend::beforePoll(PollPurpose purpose) {
    if (session_.restartRequested) return false;
    if (session_.onShow) session_.onShow->beforePoll(purpose, screen_);
    if (!streamsReleased_) {
        streamsReleased_ = true;
        page::releaseStreams();  // start-up has read and closed the data
    }
    if (chooser_.beforePoll(purpose, keyboard_) && skip_.showing()) {
        session_.watch.pushed(static_cast<std::uint8_t>(menuDigitOf(session_.options.host.kind)));
    }
    if (!skip_.showing()) return unseenPoll(purpose);
    watchKeys(purpose);
    if (session_.options.host.polls) return scriptedPoll();
    feedScript();
    // The page may change the speed and the present rate at any time; the
    // figure goes on at the new pace.
    if (session_.options.host.speed != pacedSpeed_) {
        pacedSpeed_ = session_.options.host.speed;
        pacer_ = Pacer(pacedSpeed_);
    }
    if (const double rate = session_.options.host.presentRate.value_or(0); rate != presents_.rate())
        presents_.setRate(rate);

    if (purpose == PollPurpose::Waiting) {
        pacer_.deadlineFor(purpose);
        return waitForKey();
    }
    const Pacer::Clock::time_point deadline = pacer_.deadlineFor(purpose);
    setState("drawing");
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline && now - lastYield_ < frameBudget) return true;
        yieldFrame(deadline);
        if (session_.restartRequested) return false;
    }
}

// The figures before the address's figure= are drawn unseen and at once,
// with the browser given its turn after each frame's budget of work. The
// canvas shows how far the skip has come; Esc leaves it for the menu.
bool WebBackend::unseenPoll(PollPurpose purpose) {
    if (skip_.takesLeavingEscape(purpose)) {
        endUnseen();
        keyboard_.push(FigureSkip::escape);
        session_.watch.pushed(FigureSkip::escape.character);
        return !session_.restartRequested;
    }
    if (Clock::now() - lastYield_ >= unseenBudget) {
        // Only the menu is unseen before the first figure (a long start-up
        // from a large file may still take a turn here): no note for it.
        if (skip_.progress().target > 1 && note_.update(skip_.progress())) {
            session_.view.show(note_.screen());
            page::describePicture(note_.words());
        }
        if (session_.keyboard == &keyboard_) session_.keyboard = &typedWhileUnseen_;
        page::waitForTimer();
        lastYield_ = Clock::now();
        skip_.takeTyped(typedWhileUnseen_);
    }
    return !session_.restartRequested;
}

// From here on the page's keys go to the program, and the picture's text
// alternative follows the run from a fresh start.
void WebBackend::endUnseen() {
    if (!unseen_) return;
    unseen_ = false;
    if (session_.keyboard == &typedWhileUnseen_) session_.keyboard = &keyboard_;
    if (!session_.strokes) session_.strokes = std::make_unique<StrokeRecorder>(screen_);
    session_.watch = FigureWatch{};
    described_ = false;
}

// Exactly the given number of polls, as fast as they go, yielding to timers
// only: a headless browser's virtual time runs timers but no animation frames.
bool WebBackend::scriptedPoll() {
    if (poll_ == *session_.options.host.polls) {
        pollsDone_ = true;
        return false;
    }
    feedScript();
    if (Clock::now() - lastYield_ >= frameBudget) {
        session_.view.show(screen_);
        page::waitForTimer();
        lastYield_ = Clock::now();
    }
    return !session_.restartRequested;
}

// A poll that waits for a key (the menu, the selection wait, a freeze) sleeps
// until the page has an event for it, so an idle page costs nothing.
bool WebBackend::waitForKey() {
    if (keyboard_.waiting() > 0 && Clock::now() - lastYield_ < frameBudget) return true;
    if (session_.view.show(screen_)) presents_.presented(lastYield_);
    if (state_ != std::string_view("waiting")) session_.waitingPoll = poll_ - 1;
    setState("waiting");
    if (!firstWaitMarked_) {
        firstWaitMarked_ = true;
        page::markFirstWait();
    }
    if (keyboard_.waiting() > 0) {
        page::waitForTimer();
    } else {
        page::waitForWake();
    }
    lastYield_ = Clock::now();
    return !session_.restartRequested;
}

void WebBackend::watchKeys(PollPurpose purpose) {
    if (session_.watch.beforePoll(keyboard_.waiting(), purpose) || !described_) {
        described_ = true;
        page::describePicture(session_.watch.description());
        if (session_.watch.kind() == 0 && !session_.watch.frozen() && session_.figureKind != 0) {
            session_.figureKind = 0;  // back at the menu
            page::showFigure("");
        }
    }
}

// The address's keys for this poll, told to the watch as well.
void WebBackend::feedScript() {
    const std::size_t before = keyboard_.waiting();
    std::vector<std::uint8_t> due;
    for (const ScriptedKey& key : session_.options.host.keys) {
        if (key.poll == poll_) due.push_back(key.key.character);
    }
    script_.feed(poll_++, keyboard_);
    session_.polls = poll_;
    const std::size_t added = keyboard_.waiting() - before;
    for (std::size_t i = 0; i < added; ++i)
        session_.watch.pushed(added == due.size() ? due[i] : 0);
}

// Shows what changed if a present is due, and gives the page its turn until
// the frame of the next poll's `deadline`, or the next frame when that has
// passed. A turn before the next present would only cost the browser a wake,
// so paced polls sleep until then, a few frames at most so that a slow rate
// never slows the drawing: at twenty presents a second three steps run in
// every third frame and are shown in it. A key wakes the program at the next
// frame all the same (page::waitForFrame).
void WebBackend::yieldFrame(Clock::time_point deadline) {
    if (presents_.due(lastYield_) && session_.view.show(screen_)) presents_.presented(lastYield_);
    const auto now = Clock::now();
    const auto held = std::min(presents_.next(), deadline + 3 * PresentSpacing::frame);
    const auto wake = now >= deadline ? now : std::max(deadline, held);
    page::waitForFrame(std::chrono::duration<double, std::milli>(wake - now).count());
    lastYield_ = Clock::now();
}

void WebBackend::coordinatesLoaded(const ReadingFacts& facts) {
    dataWarning_ = notNumbersWords(facts);
    state_ = "";  // the next state shows the warning
}

void WebBackend::setState(const char* state) {
    if (state == state_) return;
    state_ = state;
    page::setState(state, dataWarning_);
}

}  // namespace linefigs
