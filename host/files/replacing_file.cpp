/*
 * Writes a file's new contents to a temporary file in the target's folder and renames it over the
 * target once complete, so a failure before the rename leaves the old file as it was. open() picks
 * the destination, write() may be called repeatedly, and commit() finishes; destruction without a
 * commit discards the work. An empty temporary_ with an open stream means the target is written
 * directly, with no rename.
 */
#include "host/files/replacing_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "host/data_messages/shown_text.h"
#include "host/process/signals.h"
#include "host/process/temporary_files.h"
#include "host/system/files.h"

namespace linefigs {

namespace {
std::size_t lastSeparator(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (isPathSeparator(path[i - 1])) return i - 1;
    }
    return std::string::npos;
}

// The root keeps its separator: "/a.png" gives "/", "out/a.png" gives "out", and a bare "a.png"
// gives ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = lastSeparator(path);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

ReplacingFile::~ReplacingFile() {
    discard();
}

// The message is built before discard(), which removes the temporary file; the error number comes
// by value, so later calls cannot change it.
bool ReplacingFile::fail(int number, std::string& error) {
    error = "cannot write " + shownText(target_) + ": " + std::strerror(number);
    discard();
    return false;
}

bool ReplacingFile::open(const std::string& target, std::string& error) {
    discard();
    target_ = target;
    finalPath_ = target;
    temporary_.clear();
    writeError_ = 0;

    unsigned permissions = newFilePermissions();
    const PathFacts there = pathFacts(target);
    if (there.error != 0) return fail(there.error, error);
    if (there.kind == PathFacts::Kind::Folder) return fail(EISDIR, error);
    // Something neither file nor folder, such as a FIFO, must not be replaced by a rename, so its
    // stream is opened directly and temporary_ stays empty.
    if (there.kind == PathFacts::Kind::Other) {
        // A stop request ends a wait for the FIFO's reader.
        stream_ = openForWriting(target, stopRequested);
        if (stream_ == nullptr) return fail(errno, error);
        return true;
    }
    if (there.kind == PathFacts::Kind::RegularFile) {
        // A link keeps pointing at the new file: the file it names is replaced.
        finalPath_ = resolvedPath(target);
        permissions = there.permissions;
    } else {
        finalPath_ = endOfLinks(target);
        if (finalPath_.empty()) return fail(ELOOP, error);
    }

    // Hidden and marked, so a file left by a killed run is plainly not a picture.
    const std::string folder = folderOf(finalPath_);
    // For "out/a.png" the stem is "out/.a.png.partial-"; sharing the folder keeps the final rename
    // within one directory.
    const std::string stem =
        folder + (isPathSeparator(folder.back()) ? "." : "/.") + nameOf(finalPath_) + ".partial-";
    int number = 0;
    stream_ = createUniqueFile(stem, permissions, temporary_, number);
    if (stream_ == nullptr) return fail(number, error);
    temporarySlot_ = rememberTemporaryFile(temporary_.c_str());
    return true;
}

bool ReplacingFile::write(const void* bytes, std::size_t size) {
    if (stream_ == nullptr) return false;
    if (std::fwrite(bytes, 1, size, stream_) == size) return true;
    // Only the first error is kept, for commit() to report; EIO stands in when errno is unset.
    if (writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
    return false;
}

bool ReplacingFile::startOver() {
    if (!canStartOver() || writeError_ != 0) return false;
    if (const int number = emptyFile(stream_); number != 0) {
        writeError_ = number;
        return false;
    }
    // Without the rewind, the next write would land at the old offset in the emptied file.
    std::rewind(stream_);
    return true;
}

bool ReplacingFile::commit(std::string& error) {
    if (stream_ == nullptr) return fail(EBADF, error);
    if (writeError_ != 0) return fail(writeError_, error);
    if (std::fflush(stream_) != 0) return fail(errno, error);
    if (!temporary_.empty()) {
        // The data reaches the disk before the rename gives it the target's name.
        if (const int number = flushToDisk(stream_); number != 0) return fail(number, error);
    }
    std::FILE* stream = stream_;
    // Cleared before fclose(), since a failed close still ends the stream and discard() must not
    // close it again.
    stream_ = nullptr;
    if (std::fclose(stream) != 0) return fail(errno, error);
    if (!temporary_.empty()) {
        if (const int number = replaceFile(temporary_, finalPath_); number != 0) {
            return fail(number, error);
        }
    }
    forgetTemporaryFile(std::exchange(temporarySlot_, -1));
    temporary_.clear();
    return true;
}

void ReplacingFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        removeFile(temporary_);
        forgetTemporaryFile(std::exchange(temporarySlot_, -1));
        temporary_.clear();
    }
}

}  // namespace linefigs
