#pragma once

// Small fixture files for the file-reading tests, in a directory of their own.

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/input_file.h"

namespace linefigs::scratch {

// A fresh directory under the system's temporary directory, removed with its
// contents when the object goes.
class Directory {
  public:
    Directory() {
        static std::atomic<unsigned> counter{0};
        std::random_device entropy;
        const auto tag = std::to_string(entropy()) + "-" + std::to_string(counter++);
        path_ = std::filesystem::temp_directory_path() /
                ("linefigs-test-" + std::to_string(getpid()) + "-" + tag);
        std::filesystem::create_directories(path_);
    }
    ~Directory() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(std::string_view name, std::string_view bytes) const {
        auto file = path_ / std::string(name);
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

  private:
    std::filesystem::path path_;
};

// Makes a directory the current one for as long as it lives.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& path)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

// A new temporary file, open for reading and writing, in the system's
// temporary folder. Not std::tmpfile(): Windows' C library makes that in the
// root of the current drive, which under wine is the machine's own /, and
// runs out of names when tests run side by side. Its name is removed at
// once where a file may go while open (POSIX), else when the tests end.
inline std::FILE* temporaryFile() {
    struct Leftovers {
        std::vector<std::filesystem::path> names;
        ~Leftovers() {
            std::error_code ignored;
            for (const auto& name : names)
                std::filesystem::remove(name, ignored);
        }
    };
    static Leftovers leftovers;
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    const std::filesystem::path name =
        std::filesystem::temp_directory_path() /
        ("linefigs-test-" + std::to_string(entropy()) + "-" + std::to_string(counter++) + ".tmp");
    std::FILE* stream = std::fopen(name.string().c_str(), "w+b");
    if (stream == nullptr) return nullptr;
    std::error_code stays;
    std::filesystem::remove(name, stays);
    if (stays || std::filesystem::exists(name, stays)) leftovers.names.push_back(name);
    return stream;
}

// An input file whose data is `bytes`, kept in an anonymous temporary file.
inline std::unique_ptr<InputFile> inputFileWith(
    std::string_view bytes, std::size_t bufferSize = InputFile::defaultBufferSize) {
    std::FILE* stream = temporaryFile();
    if (!stream) return nullptr;
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    return std::make_unique<InputFile>(1, stream, "fixture.DAT", bufferSize);
}

}  // namespace linefigs::scratch
