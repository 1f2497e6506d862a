#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/platform.h"
#include "host/figures/figure_skip.h"
#include "host/input/key_script.h"
#include "host/input/kind_chooser.h"
#include "host/presenting/skip_note.h"
#include "host/timing/pacer.h"
#include "host/web/present_spacing.h"
#include "support/keyboard.h"

namespace linefigs {

class Screen;
struct WebSession;

// The program's platform in a browser tab.
//
// The program runs on the page's own thread and blocks in its poll loop, so
// at a poll it has to give the browser its turn: the build uses Asyncify,
// which unwinds the wasm stack at a wait and rewinds it when the page resumes
// it. A Worker would not block the page, but would need the screen copied to
// the page and keys posted back for every frame, and a second build; with
// Asyncify the keys arrive straight from the page's key events between turns.
// A wait costs a few milliseconds (timers are clamped), so it comes by the
// work time spent, never per poll: paced polls wait for the next animation
// frame once their deadline is ahead (which also stops all work in a hidden
// tab), unpaced ones after a frame's budget of work. What they changed goes
// on the page at every frame, or as often as present-rate= asks
// (present_spacing.h), and paced polls sleep until then.
class WebBackend final : public Platform {
  public:
    WebBackend(WebSession& session, Screen& screen, Keyboard& keyboard);

    TimeOfDay timeOfDay() override;
    bool beforePoll(PollPurpose purpose) override;
    // Items that were not numbers are told in the status line while the program runs.
    void coordinatesLoaded(const ReadingFacts& facts) override;
    void figureBegins(FigureKind kind, std::uint32_t randomState) override;

    // A run with `polls` from the address made all of them.
    bool pollsDone() const { return pollsDone_; }

  private:
    using Clock = std::chrono::steady_clock;

    bool scriptedPoll();
    bool unseenPoll(PollPurpose purpose);
    void endUnseen();
    void watchKeys(PollPurpose purpose);
    void feedScript();
    bool waitForKey();
    void yieldFrame(Clock::time_point deadline);
    void setState(const char* state);

    WebSession& session_;
    Screen& screen_;
    Keyboard& keyboard_;
    double pacedSpeed_;  // the speed pacer_ was made for
    Pacer pacer_;
    KeyScript script_;
    // The address's kind= answers the menu; its figure= leaves the figures before that one unseen.
    KindChooser chooser_;
    FigureSkip skip_;
    // Shown while the figures before figure= are drawn unseen; the page's
    // keys go to typedWhileUnseen_ meanwhile, where only Esc means anything.
    SkipNote note_{true};
    Keyboard typedWhileUnseen_;
    bool unseen_ = false;
    std::uint64_t poll_ = 0;       // the index of the next poll
    Clock::time_point lastYield_;  // when the page last gave the program its turn
    PresentSpacing presents_;
    const char* state_ = "";
    std::string dataWarning_;
    bool firstWaitMarked_ = false;
    bool described_ = false;
    bool streamsReleased_ = false;  // whether the page has the picture's description
    bool pollsDone_ = false;
};

}  // namespace linefigs
