#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/terminal/picture_fit.h"

namespace linefigs {

// The terminal on standard input and output, taken over for the run: keys raw
// (no echo, no line editing, no signals from keys), the alternate screen, the
// cursor hidden and no line wrap. It is given back by restore(), by the
// destructor, at exit, on std::terminate and on a crash, whichever comes first.
class TerminalSession {
  public:
    // Standard input and output are both terminals.
    static bool available();

    // Takes the keys raw; the screen is taken by enterScreen().
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // The alternate screen, cursor hidden, no line wrap.
    void enterScreen();
    // Writes `question` and collects what comes back until `answered` says
    // the answer is complete or `timeout` has passed.
    std::string ask(std::string_view question, std::chrono::milliseconds timeout,
                    bool (*answered)(std::string_view));

    // Leaves the alternate screen, writes `epilogue` on the main screen, then
    // brings back the attributes, the cursor, line wrap and the saved modes.
    // Later calls do nothing.
    void restore(std::string_view epilogue = {});

    // Writes all of `bytes`; false (and nothing more is written) once the
    // terminal is gone.
    bool write(std::string_view bytes);
    bool lost() const { return lost_; }
    // Looks again: true when the terminal is gone (it hung up, or a write or
    // read failed), even if nothing has been written since.
    bool gone();
    std::uint64_t bytesWritten() const { return written_; }

    // Appends what waits on standard input, without waiting.
    void readAvailable(std::string& into);
    // Sleeps until input waits, a signal arrives or `timeout` has passed.
    void waitForInput(std::chrono::nanoseconds timeout);

    TerminalSize size() const;
    // True once after every change of the terminal's size.
    bool takeResize();

  private:
    bool lost_ = false;
    std::uint64_t written_ = 0;
};

}  // namespace linefigs
