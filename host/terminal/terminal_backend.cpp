#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/frontend/runner.h"
#include "host/process/signals.h"
#include "host/terminal/cell_picture.h"
#include "host/terminal/cell_updates.h"
#include "host/terminal/chafa_image.h"
#include "host/terminal/environment_abilities.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/kitty_image.h"
#include "host/terminal/picture_fit.h"
#include "host/terminal/sgr_colours.h"
#include "host/terminal/sixel_image.h"
#include "host/terminal/terminal_answers.h"
#include "host/terminal/terminal_session.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// At most 30 pictures a second: smooth to the eye, cheap enough for SSH.
constexpr auto presentInterval = std::chrono::microseconds(33'333);
// A whole image each time (sixels, kitty): at most 15 a second, which still
// shows the figures grow and halves what they cost.
constexpr auto imageInterval = std::chrono::microseconds(66'667);
// Pictures come less often when they would take more than this: bytes per
// second written (to a terminal here, and over SSH), and times the time spent
// making one.
constexpr double maxLocalBytesPerSecond = 16'000'000;
constexpr double maxRemoteBytesPerSecond = 1'000'000;
constexpr int maxWorkShare = 3;
// How long the rest of an escape sequence may take; a lone Esc waits this long.
constexpr auto escapeWait = std::chrono::milliseconds(40);
// Removes the images a kitty terminal shows, so they do not pile up.
constexpr std::string_view kittyDeleteImages = "\x1b_Ga=d,d=A,q=2\x1b\\";
// How long the terminal may take to say what it shows; one that does not
// answer costs this once at the start.
constexpr auto answerWait = std::chrono::milliseconds(300);
// The largest sixel image taken where the terminal does not say: what
// xterm takes by default, and few screens are larger.
constexpr ImageLimit assumedSixelLimit{1000, 1000};
// The line below a symbol picture too small for its text.
constexpr std::string_view tooSmallNote = "Enlarge the terminal to read the text";
// The line below the picture for a while after a key that ends other programs
// (Ctrl+C, q, Ctrl+D), which here go to the program as they would on the PC.
constexpr std::string_view leavingNote = "Esc goes back to the menu; Esc at the menu quits";
constexpr auto leavingNoteTime = std::chrono::seconds(5);

bool endsOtherPrograms(const Key& key) {
    constexpr std::uint8_t ctrlC = 3;
    constexpr std::uint8_t ctrlD = 4;
    return key.character == ctrlC || key.character == ctrlD || key.character == 'q' ||
           key.character == 'Q';
}

bool attributesCame(std::string_view answer) {
    return readAnswers(answer).complete;
}

// The terminal: draws the screen the runner hands it as symbols or an image,
// writing only what differs from what the terminal shows, and decodes the
// keys typed into it.
class TerminalFrontEnd final : public FrontEnd {
  public:
    TerminalFrontEnd(const Screen& screen, std::optional<PictureMode> requested) : screen_(screen) {
        session_.emplace();
        TerminalAbilities abilities = environmentAbilities();
        askTerminal(abilities, requested, !abilities.trueColour && !abilities.colours256);
        std::string refusal;
        style_ = chooseStyle(abilities, requested, &refusal);
        // Still on the main screen, where it stays readable after the run.
        if (!refusal.empty()) std::fprintf(stderr, "linefigs: %s\n", refusal.c_str());
        maxBytesPerSecond_ = abilities.remote ? maxRemoteBytesPerSecond : maxLocalBytesPerSecond;
        if (style_.picture == PictureMode::Iterm2) image_.emplace(style_);
        updates_.emplace(style_.colours);
        session_->enterScreen();
        titles_ = abilities.titles;
        // The title the terminal had comes back at the end (where it keeps a stack of them).
        if (titles_) session_->write("\x1b[22;0t");
        fitToTerminal();
    }

    void connect(FrontEndHost& host) override { host_ = &host; }

    void present(const Screen& screen, bool whole) override {
        if (whole) redrawAll_ = true;
        const Clock::time_point now = Clock::now();
        const std::uint64_t bytesBefore = session_->bytesWritten();
        paint(screen);
        // Heavy pictures (whole images) come less often, so that neither the
        // link nor the processor is flooded.
        const Clock::time_point done = Clock::now();
        const auto bytes = static_cast<double>(session_->bytesWritten() - bytesBefore);
        const auto sendTime = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(bytes / maxBytesPerSecond_));
        const Clock::duration pause = style_.picture == PictureMode::Symbols
                                          ? Clock::duration(presentInterval)
                                          : Clock::duration(imageInterval);
        period_ = std::max({pause, sendTime, (done - now) * maxWorkShare});
    }
    void fetchEvents() override { takeInput(Clock::now()); }
    // Wakes early for keys and for the end of the wait for an escape sequence.
    void waitUntil(Clock::time_point until) override {
        Clock::time_point wake = until;
        if (decoder_.pending()) wake = std::min(wake, lastInput_ + escapeWait);
        const Clock::time_point now = Clock::now();
        if (wake > now) session_->waitForInput(wake - now);
        takeInput(Clock::now());
    }
    Clock::duration framePeriod() const override { return period_; }
    bool closed() const override { return session_->lost(); }
    bool redrawWanted() const override { return redrawAll_; }
    void setTitle(const std::string& title) override {
        if (!titles_) return;
        std::string out = "\x1b]2;";
        // A file's name in a notice may hold anything; a control byte would end the sequence.
        for (const char c : title)
            out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        out += '\a';
        session_->write(out);
    }

    bool drawsOnTheTerminal() const override { return true; }

    int finish(const ProgramEnd& end, int status) override {
        // Asked before the terminal is given back, which writes to it.
        const bool hungUp = session_->gone();
        std::string epilogue;
        // The main screen keeps the last picture, with the report the screen
        // shows, once the alternate screen is gone; the line on standard error
        // that follows says it once more with the file's name and a hint.
        if (end.kind == EndKind::Error) epilogue = pictureForMainScreen();
        if (titles_ && !hungUp) session_->write("\x1b[23;0t");
        session_->restore(epilogue);
        // Seen where standard error is not that terminal (a file, a log).
        if (hungUp) {
            std::fputs("linefigs: the terminal hung up; the run ended\n", stderr);
            return 1;
        }
        // Stopped with no signal: the terminal went away.
        if (end.kind == EndKind::Stopped && pendingStopSignal() == 0) return 1;
        return status;
    }

  private:
    // The terminal's own answer of what it shows, where a picture mode may follow from it.
    // `askPens`: the colours are drawn with the terminal's 16 pens.
    void askTerminal(TerminalAbilities& abilities, std::optional<PictureMode> requested,
                     bool askPens) {
        if (abilities.multiplexer) return;
        if (requested ? *requested == PictureMode::Symbols : abilities.remote) return;
        const TerminalAnswers answers =
            readAnswers(session_->ask(abilityQuestion, answerWait, attributesCame));
        typedAhead_ = answers.rest;
        if (answers.sixelWidth > 0) sixelLimit_ = {answers.sixelWidth, answers.sixelHeight};
        if (!answers.complete) return;
        // The border's pens must match the sixel picture's colours.
        if (askPens && answers.sixels) {
            const TerminalAnswers more =
                readAnswers(session_->ask(penQuestion(), answerWait, attributesCame));
            typedAhead_ += more.rest;
            pens_ = more.pens;
        }
        abilities.answered = true;
        abilities.sixels = answers.sixels;
        abilities.kitty = answers.kitty;
    }

    void fitToTerminal() {
        terminal_ = session_->size();
        // Every picture keeps off the last row: an image there would scroll
        // the screen, and below symbols it is where a note goes.
        box_ = fitPicture(terminal_, true,
                          style_.picture == PictureMode::Sixels ? sixelLimit_ : ImageLimit{});
        if (image_) image_->setBox(box_);
        cells_.setSize(box_.columns, box_.rows);
        redrawAll_ = true;
    }

    void takeInput(Clock::time_point now) {
        if (session_->takeResize()) fitToTerminal();
        input_.swap(typedAhead_);
        typedAhead_.clear();
        session_->readAvailable(input_);
        if (!input_.empty()) {
            decoder_.feed(input_, keys_);
            lastInput_ = now;
        } else if (decoder_.pending() && now - lastInput_ >= escapeWait) {
            decoder_.flush(keys_);
        }
        Keyboard& keys = host_->keys();
        for (const Key& key : keys_) {
            if (endsOtherPrograms(key)) leavingNoteUntil_ = now + leavingNoteTime;
            keys.push(key);
        }
        keys_.clear();
        // The note comes and goes by itself, the picture untouched, whether
        // or not the picture changes meanwhile (a menu, a freeze).
        if (!showingText_ && painted_ && wantedNote(now) != shownNote_) {
            std::string out;
            showNote(wantedNote(now), shownBorder_, out);
            session_->write(out);
        }
    }

    // The note below the picture: the leaving keys' while it lasts, else the
    // symbols' when they are too small for the text, else none.
    std::string_view wantedNote(Clock::time_point now) const {
        if (now < leavingNoteUntil_) return leavingNote;
        if (style_.picture == PictureMode::Symbols && cells_.textTooSmall()) return tooSmallNote;
        return {};
    }

    void paint(const Screen& screen) {
        std::string out;
        if (screen.mode() == ScreenMode::Text) {
            // The text screen before the start and after the end shows nothing.
            if (!showingText_ || redrawAll_) {
                out = "\x1b[0m\x1b[2J";
                if (style_.picture == PictureMode::Kitty) out += kittyDeleteImages;
                updates_->forget();
                shownNote_ = {};
                showingText_ = true;
            }
        } else {
            const int width = screen.width();
            const std::uint8_t border = borderRgbi(screen);
            if (redrawAll_ || showingText_ || border != shownBorder_ || width != shownWidth_) {
                // Cleared in the border colour, which frames the picture.
                out += colourSequence(style_.colours, border, true);
                out += "\x1b[2J\x1b[0m";
                updates_->forget();
                shownNote_ = {};
            }
            if (style_.picture == PictureMode::Symbols) {
                cells_.update(screen);
                updates_->update(cells_, box_.left, box_.top, out);
            } else {
                if (style_.picture == PictureMode::Kitty) out += kittyDeleteImages;
                appendCursorMove(out, box_.left, box_.top);
                out += paintImage(screen);
            }
            showNote(wantedNote(Clock::now()), border, out);
            painted_ = true;
            showingText_ = false;
            shownBorder_ = border;
            shownWidth_ = width;
        }
        redrawAll_ = false;
        if (!out.empty()) session_->write(out);
    }

    // The note below the picture, written (or wiped) when it is to come, go
    // or change. The picture keeps off that row, so it is never touched.
    void showNote(std::string_view wanted, std::uint8_t border, std::string& out) {
        const int row = box_.top + box_.rows;
        if (wanted == shownNote_ || row >= std::max(terminal_.rows, 1)) return;
        shownNote_ = wanted;
        appendCursorMove(out, 0, row);
        out += colourSequence(style_.colours, border, true);
        out += "\x1b[2K";
        if (!wanted.empty()) {
            const std::size_t room = static_cast<std::size_t>(std::max(terminal_.columns, 1));
            const std::string_view note = wanted.substr(0, room);
            appendCursorMove(out, static_cast<int>((room - note.size()) / 2), row);
            out += note;
        }
        out += "\x1b[0m";
    }

    // On the main screen an image must leave the cursor below it, for the
    // report that follows.
    std::string paintImage(const Screen& screen, bool moveCursor = false) {
        const int width = screen.width();
        rgb_.resize(static_cast<std::size_t>(width) * Screen::height);
        renderRgb(screen, rgb_);
        if (style_.picture == PictureMode::Kitty) {
            return kittyImage(rgb_, width, Screen::height, box_.columns, box_.rows, moveCursor);
        }
        if (style_.picture == PictureMode::Sixels) {
            // Where the border's colour meets the picture's, both show the
            // shade the border's colour sequence gives.
            const std::uint32_t border = rgbOf(borderRgbi(screen));
            const std::uint32_t shown = shownShade(style_.colours, borderRgbi(screen), pens_);
            if (shown != border) std::replace(rgb_.begin(), rgb_.end(), border, shown);
            // The image covers its cells exactly: what it left of its last
            // row of cells some terminals (mlterm) paint in their own colour.
            const int height = box_.rows * box_.cellHeight;
            return sixelImage(rgb_, width, Screen::height, box_.columns * box_.cellWidth, height);
        }
        return image_->paint(rgb_, width, Screen::height);
    }

    // The picture as plain lines below whatever the main screen shows.
    std::string pictureForMainScreen() {
        if (screen_.mode() == ScreenMode::Text) return {};
        if (style_.picture != PictureMode::Symbols) return paintImage(screen_, true) + "\r\n";
        cells_.update(screen_);
        return updates_->lines(cells_);
    }

    const Screen& screen_;
    FrontEndHost* host_ = nullptr;
    TerminalStyle style_;
    double maxBytesPerSecond_ = maxLocalBytesPerSecond;
    ImageLimit sixelLimit_ = assumedSixelLimit;
    std::array<std::int32_t, 16> pens_{-1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1};
    std::optional<TerminalSession> session_;
    std::optional<ChafaImage> image_;  // in the pixel modes
    CellPicture cells_;                // in the symbols mode
    std::optional<CellUpdates> updates_;
    KeyDecoder decoder_;
    TerminalSize terminal_;
    PictureBox box_;

    std::string input_;
    std::string typedAhead_;
    std::vector<Key> keys_;
    std::vector<std::uint32_t> rgb_;
    Clock::time_point lastInput_{};
    Clock::duration period_ = presentInterval;
    bool redrawAll_ = true;
    bool titles_ = false;
    bool showingText_ = false;
    std::string_view shownNote_;  // one of the notes above, or empty
    bool painted_ = false;        // a picture has been painted, in its border
    Clock::time_point leavingNoteUntil_{};
    std::uint8_t shownBorder_ = 0;
    int shownWidth_ = 0;
};
}  // namespace

std::unique_ptr<Backend> makeTerminalBackend(const HostOptions& options, Screen& screen,
                                             Keyboard& keyboard) {
    if (!TerminalSession::available()) return nullptr;
    RunnerSettings settings;
    // Input is read at every poll, so a key is answered at once.
    settings.pacedEventInterval = Clock::duration::zero();
    // A poll that waits for a key returns this often even when none comes.
    settings.idleWait = std::chrono::milliseconds(250);
    // A picture costs the terminal more than a step: a poll waits for its
    // own time only, and the picture follows at the terminal's pace.
    settings.holdStepsForPresent = false;
    settings.recordEffort = GifEffort::Quick;
    return makeRunner(options, screen, keyboard, settings, [&] {
        return std::make_unique<TerminalFrontEnd>(screen, pictureModeNamed(options.terminalMode));
    });
}

}  // namespace linefigs
