#pragma once

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace linefigs {

// The 1440 values of a coordinate set that draws well, as text: XA, XB, YA,
// YB of record 0, then of record 1, and so on.
inline std::vector<std::string> goodCoordinateValues() {
    std::vector<std::string> values;
    for (int i = 0; i < 360; ++i) {
        const double a = i * 3.14159265358979323846 / 180;
        values.push_back(std::to_string(std::lround(160 + 150 * std::cos(a))));
        values.push_back(std::to_string(std::lround(160 + 100 * std::sin(2 * a))));
        values.push_back(std::to_string(std::lround(100 + 90 * std::sin(a))));
        values.push_back(std::to_string(std::lround(100 + 60 * std::cos(3 * a))));
    }
    return values;
}

// Four values a line, separated by commas, each line followed by `lineEnd`
// (the last one too, however many values it has).
inline std::string coordinateText(const std::vector<std::string>& values,
                                  std::string_view lineEnd = "\r\n") {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += values[i];
        text += i % 4 == 3 || i + 1 == values.size() ? lineEnd : ",";
    }
    return text;
}

inline std::string goodCoordinateText(std::string_view lineEnd = "\r\n") {
    return coordinateText(goodCoordinateValues(), lineEnd);
}

// A temporary directory for one run of the program, removed afterwards.
class RunDirectory {
  public:
    RunDirectory() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/linefigs-rely.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = name.data();
    }
    ~RunDirectory() {
        leave();
        std::error_code ignored;
        // Entries made unreadable by a test must become removable again.
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + std::string(name));
    }
    void writeGoodCoordinates() const { write("str4.DAT", goodCoordinateText()); }

    // Loading reads the current directory.
    void enter() {
        if (!saved_.empty()) return;
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    void leave() {
        if (saved_.empty()) return;
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
        saved_.clear();
    }

  private:
    std::filesystem::path path_;
    std::filesystem::path saved_;
};

}  // namespace linefigs
