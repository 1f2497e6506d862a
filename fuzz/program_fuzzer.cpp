// The whole figure program under arbitrary input: the bytes of the coordinate
// file and a key script, run for a bounded number of polls.
//
// Input layout (every part may be cut short; what is missing takes a default):
//   byte 0       seconds of the start time (mod 60)
//   byte 1       hundredths of the start time (mod 100)
//   bytes 2-3    length L of the key script in bytes, little endian
//   L bytes      key script: records of three bytes (gap, character, scan code)
//   the rest     the contents of str4.DAT
// A record's key goes into the queue `gap` polls after the previous record's
// (gap byte g < 128 means g polls, otherwise (g - 127) * 64); character 0 with
// scan code 0 is a break request.
//
// A run stops a few polls after its last key, so an input pays only for the
// polls it steers; a key placed late still reaches every phase of a figure.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform.h"
#include "app/program.h"
#include "host/options/options.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {

// Polls after the last key: enough to see its effect (a selection draws a step).
constexpr std::uint64_t basePolls = 32;
// The menu, one whole figure of 1522 polls and the start of the next: every
// phase, and the way from one figure to the next.
constexpr std::uint64_t maxPolls = 1700;

class ScriptedPlatform : public Platform {
  public:
    ScriptedPlatform(Keyboard& keyboard, TimeOfDay start, const std::vector<ScriptedKey>& script,
                     std::uint64_t budget)
        : keyboard_(keyboard), start_(start), script_(script), budget_(budget) {}

    TimeOfDay timeOfDay() override { return start_; }

    bool beforePoll(PollPurpose) override {
        if (polls_ == budget_) return false;
        while (next_ < script_.size() && script_[next_].poll == polls_) {
            const ScriptedKey& e = script_[next_++];
            if (e.isBreak) {
                keyboard_.requestBreak();
            } else if (!keyboard_.push(e.key) && keyboard_.waiting() != Keyboard::capacity) {
                __builtin_trap();  // a key dropped while the queue had room
            }
        }
        if (keyboard_.waiting() > Keyboard::capacity) __builtin_trap();
        ++polls_;
        return true;
    }

    std::uint64_t polls() const { return polls_; }
    std::uint64_t budget() const { return budget_; }

  private:
    Keyboard& keyboard_;
    TimeOfDay start_;
    const std::vector<ScriptedKey>& script_;
    std::size_t next_ = 0;
    std::uint64_t budget_;
    std::uint64_t polls_ = 0;
};

std::uint64_t gapOf(std::uint8_t g) {
    return g < 128 ? g : std::uint64_t(g - 127) * 64;
}

// The coordinate file stays open in the harness and is rewritten in place at
// every run: closing a file just truncated makes ext4 flush it to the disk,
// which costs more than a whole run.
int coordinateFile = -1;

void writeCoordinateFile(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(coordinateFile, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n =
            pwrite(coordinateFile, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
}

// One of the messages that loading a regular file can end with, then
// " at address " and two groups of four upper-case hexadecimal digits.
bool isLoadingReport(std::string_view report) {
    constexpr std::string_view messages[] = {"Overflow", "Input past end", "Out of memory",
                                             "Disk not Ready", "Disk Media Error"};
    constexpr std::string_view at = " at address ";
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    for (std::string_view message : messages) {
        if (!report.starts_with(message)) continue;
        std::string_view rest = report.substr(message.size());
        if (!rest.starts_with(at)) return false;
        rest.remove_prefix(at.size());
        if (rest.size() != 9 || rest[4] != ':') return false;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (i != 4 && !hex(rest[i])) return false;
        }
        return true;
    }
    return false;
}

std::string directory;
int startDirectory = -1;

// libFuzzer names its corpus and artifacts relative to where it was started,
// so the run goes into the directory of its own only while the program runs.
class InRunDirectory {
  public:
    InRunDirectory() {
        if (chdir(directory.c_str()) != 0) std::abort();
    }
    ~InRunDirectory() {
        if (fchdir(startDirectory) != 0) std::abort();
    }
};

void removeDirectory() {
    unlink((directory + "/str4.DAT").c_str());
    rmdir(directory.c_str());
}

}  // namespace

// Loading reads the current directory, so each fuzzing process has a
// directory of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A memory file system where there is one: the file is rewritten at every run.
    const char* base = std::getenv("TMPDIR");
    if (access("/dev/shm", W_OK | X_OK) == 0) {
        base = "/dev/shm";
    } else if (base == nullptr || *base == 0) {
        base = "/tmp";
    }
    std::string pattern = std::string(base) + "/program_fuzzer.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    startDirectory = open(".", O_RDONLY | O_DIRECTORY);
    if (startDirectory < 0 || mkdtemp(name.data()) == nullptr) {
        std::perror("program_fuzzer: temporary directory");
        std::abort();
    }
    directory = name.data();
    std::atexit(removeDirectory);
    coordinateFile = open((directory + "/str4.DAT").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (coordinateFile < 0) {
        std::perror("program_fuzzer: str4.DAT");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto byteAt = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };

    TimeOfDay start;
    start.hours = 12;
    start.seconds = byteAt(0) % 60;
    start.hundredths = byteAt(1) % 100;
    std::size_t scriptLength = byteAt(2) | std::size_t(byteAt(3)) << 8;
    std::size_t at = std::min<std::size_t>(size, 4);
    if (scriptLength > size - at) scriptLength = size - at;

    // Kept between runs so that its memory is allocated once.
    static std::vector<ScriptedKey> script;
    script.clear();
    std::uint64_t poll = 0;
    for (std::size_t i = at; i + 3 <= at + scriptLength; i += 3) {
        poll += gapOf(data[i]);
        if (poll >= maxPolls) break;
        const Key key{data[i + 1], data[i + 2]};
        script.push_back({poll, key, key.character == 0 && key.scanCode == 0});
    }
    at += scriptLength;
    const InRunDirectory inRunDirectory;
    writeCoordinateFile(data + at, size - at);

    const std::uint64_t budget = std::min(maxPolls, poll + basePolls);
    // Made afresh in memory kept between runs: a screen is too big for a
    // sanitized stack frame to be cheap.
    static std::optional<Screen> freshScreen;
    static std::optional<Keyboard> freshKeyboard;
    Screen& screen = freshScreen.emplace();
    Keyboard& keyboard = freshKeyboard.emplace();
    ScriptedPlatform platform(keyboard, start, script, budget);
    const ProgramEnd end = runProgram(platform, screen, keyboard);

    switch (end.kind) {
        case EndKind::Normal:
            // Esc at a selection wait: back in the text mode the run began in.
            if (screen.mode() != ScreenMode::Text) __builtin_trap();
            break;
        case EndKind::Error:
            // Only loading can fail, and its report stays on the graphics screen.
            if (!isLoadingReport(end.report)) __builtin_trap();
            if (screen.mode() != ScreenMode::FourColour) __builtin_trap();
            break;
        case EndKind::Stopped:
            if (platform.polls() != platform.budget()) __builtin_trap();
            break;
    }
    return 0;
}

}  // namespace linefigs
