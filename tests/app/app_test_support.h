#pragma once

// Helpers for running the figure program in-process: a fixture coordinate file
// in a scratch directory, and a platform that plays a key script.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/coordinate_set.h"
#include "app/platform.h"
#include "app/program.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs::apptest {

// A set whose figures cover the screen, with some x values beyond its right edge.
inline CoordinateSet fixtureCoordinates() {
    CoordinateSet set;
    constexpr double degree = 3.14159265358979323846 / 180;
    for (int i = 0; i < CoordinateSet::size; ++i) {
        set.XA[i] = static_cast<std::int16_t>(std::lround(160 + 150 * std::cos(i * degree)));
        set.XB[i] = static_cast<std::int16_t>(std::lround(160 + 170 * std::sin(3 * i * degree)));
        set.YA[i] = static_cast<std::int16_t>(std::lround(100 + 90 * std::sin(i * degree)));
        set.YB[i] = static_cast<std::int16_t>(std::lround(100 + 80 * std::cos(2 * i * degree)));
    }
    return set;
}

// Every point within a few pixels of the centre: cheap figures for long runs.
inline CoordinateSet tinyCoordinates() {
    CoordinateSet set;
    for (int i = 0; i < CoordinateSet::size; ++i) {
        set.XA[i] = static_cast<std::int16_t>(158 + i % 3);
        set.XB[i] = static_cast<std::int16_t>(159 + i % 4);
        set.YA[i] = static_cast<std::int16_t>(99 + i % 2);
        set.YB[i] = static_cast<std::int16_t>(100 + i % 3);
    }
    return set;
}

inline std::string coordinateFileText(const CoordinateSet& set) {
    std::string text;
    for (int i = 0; i < CoordinateSet::size; ++i) {
        text += std::to_string(set.XA[i]) + "," + std::to_string(set.XB[i]) + "," +
                std::to_string(set.YA[i]) + "," + std::to_string(set.YB[i]) + "\r\n";
    }
    return text;
}

// A fresh directory that is the current one while the object lives.
class ScratchDirectory {
  public:
    ScratchDirectory() : previous_(std::filesystem::current_path()) {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("linefigs-app-" + std::to_string(entropy()) + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    void write(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline Key ch(char c) {
    return {static_cast<std::uint8_t>(c), 0};
}
inline constexpr Key escKey{27, 0};
inline constexpr Key spaceKey{32, 0};
inline Key scanKey(std::uint8_t code) {
    return {0, code};
}

// Plays a key script: each key is queued just before the poll with its index
// (the menu's first poll is 0); the run stops when it is about to make poll
// `stopAt`. Does not allocate while the program runs.
class ScriptedPlatform final : public Platform {
  public:
    ScriptedPlatform(Keyboard& keyboard, TimeOfDay time) : keyboard_(keyboard), time_(time) {}

    ScriptedPlatform& key(std::uint64_t poll, Key key) {
        keys_.emplace(poll, key);
        return *this;
    }
    ScriptedPlatform& breakAt(std::uint64_t poll) {
        breaks_.emplace(poll, Key{});
        return *this;
    }

    std::uint64_t stopAt = std::numeric_limits<std::uint64_t>::max();
    // Called before every poll with its index and purpose.
    std::function<void(std::uint64_t, PollPurpose)> observer;

    std::uint64_t polls() const { return polls_; }
    int timeReads() const { return timeReads_; }

    TimeOfDay timeOfDay() override {
        ++timeReads_;
        return time_;
    }

    bool beforePoll(PollPurpose purpose) override {
        if (polls_ == stopAt) return false;
        if (observer) observer(polls_, purpose);
        if (breaks_.count(polls_) > 0) keyboard_.requestBreak();
        const auto [first, last] = keys_.equal_range(polls_);
        for (auto k = first; k != last; ++k)
            keyboard_.push(k->second);
        ++polls_;
        return true;
    }

  private:
    Keyboard& keyboard_;
    TimeOfDay time_;
    std::multimap<std::uint64_t, Key> keys_;
    std::multimap<std::uint64_t, Key> breaks_;
    std::uint64_t polls_ = 0;
    int timeReads_ = 0;
};

// One in-process run of the program on a screen of its own.
struct ProgramRun {
    ProgramRun(TimeOfDay time = {12, 0, 0, 0}) : platform(keyboard, time) {}

    ProgramEnd go() { return runProgram(platform, *screen, keyboard); }

    std::unique_ptr<Screen> screen = std::make_unique<Screen>(80);
    Keyboard keyboard;
    ScriptedPlatform platform;
};

inline bool samePicture(const Screen& a, const Screen& b) {
    if (a.mode() != b.mode() || a.width() != b.width()) return false;
    if (!(a.colourSelect() == b.colourSelect())) return false;
    const int count = a.width() * Screen::height;
    return std::equal(a.pixels(), a.pixels() + count, b.pixels());
}

inline int pixelsNotZero(const Screen& s) {
    const int count = s.width() * Screen::height;
    return static_cast<int>(count - std::count(s.pixels(), s.pixels() + count, 0));
}

}  // namespace linefigs::apptest
