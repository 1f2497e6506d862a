#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace linefigs {

// A file written beside its target under a temporary name and renamed over the
// target only once it is complete and on the disk, as editors do: a write that
// fails half-way (a full disk, a killed process) never leaves a broken file
// under the target's name, nor loses an older one; a signal that ends the
// process removes it too (host/process/temporary_files.h). A target that is
// not a regular file (a device such as /dev/full, a pipe, a FIFO) is written
// in place as a stream, since renaming over it would replace it; a FIFO with
// no reader yet, or a reader that stalls, is waited for only until the run is
// asked to stop.
class ReplacingFile {
  public:
    ReplacingFile() = default;
    // A file never committed is removed; the target stays as it was.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file for `target`. On failure `error` is
    // "cannot write TARGET: reason".
    bool open(const std::string& target, std::string& error);
    bool isOpen() const { return stream_ != nullptr; }
    // Appends bytes; a failure is kept and reported by commit().
    bool write(const void* bytes, std::size_t size);
    bool writeFailed() const { return writeError_ != 0; }
    // Whether the file is a temporary one, whose bytes may be written again.
    bool canStartOver() const { return stream_ != nullptr && !temporary_.empty(); }
    // Empties a temporary file to write it again from its start.
    bool startOver();
    // Flushes, closes and puts the file in place of the target.
    bool commit(std::string& error);
    // Closes and removes the temporary file.
    void discard();

    const std::string& target() const { return target_; }

  private:
    bool fail(int number, std::string& error);

    std::string target_;     // as the user named it, for messages
    std::string finalPath_;  // where the file goes: the target, or the file a link names
    std::string temporary_;  // empty when written in place
    std::FILE* stream_ = nullptr;
    int temporarySlot_ = -1;  // where the temporary file is remembered for a signal's end
    int writeError_ = 0;      // errno of the first failed write
};

}  // namespace linefigs
