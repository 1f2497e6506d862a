#include "host/files/replacing_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "host/data_messages/shown_text.h"

namespace linefigs {

namespace {
// The mode a plain fopen would give a new file.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a link that names no file yet leads: the path at the end of its
// chain, which the new file is to take, so the link stays and comes alive as
// one to an existing file does. `path` itself when it is no link; empty for
// a chain that never ends.
std::string endOfLinks(std::string path) {
    constexpr int mostLinks = 40;  // as the system allows
    for (int i = 0; i < mostLinks; ++i) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::vector<char> named(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = readlink(path.c_str(), named.data(), named.size() - 1);
        if (length < 0) return path;
        std::string next(named.data(), static_cast<std::size_t>(length));
        if (!next.starts_with('/')) next = folderOf(path) + "/" + next;
        path = std::move(next);
    }
    return {};
}
}  // namespace

ReplacingFile::~ReplacingFile() {
    discard();
}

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

    mode_t mode = newFileMode();
    struct stat status {};
    if (stat(target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return fail(EISDIR, error);
        if (!S_ISREG(status.st_mode)) {
            stream_ = std::fopen(target.c_str(), "wb");
            if (stream_ == nullptr) return fail(errno, error);
            return true;
        }
        // A link keeps pointing at the new file: the file it names is replaced.
        char resolved[PATH_MAX];
        if (realpath(target.c_str(), resolved) != nullptr) finalPath_ = resolved;
        mode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(errno, error);
    } else {
        finalPath_ = endOfLinks(target);
        if (finalPath_.empty()) return fail(ELOOP, error);
    }

    // Hidden and marked, so a file left by a killed run is plainly not a picture.
    std::string pattern = folderOf(finalPath_) + "/." + nameOf(finalPath_) + ".partial-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return fail(errno, error);
    temporary_ = name.data();
    if (fchmod(fd, mode) != 0 || (stream_ = fdopen(fd, "wb")) == nullptr) {
        const int number = errno;
        close(fd);
        return fail(number, error);
    }
    return true;
}

bool ReplacingFile::write(const void* bytes, std::size_t size) {
    if (stream_ == nullptr) return false;
    if (std::fwrite(bytes, 1, size, stream_) == size) return true;
    if (writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
    return false;
}

bool ReplacingFile::startOver() {
    if (!canStartOver() || writeError_ != 0) return false;
    if (std::fflush(stream_) != 0 || ftruncate(fileno(stream_), 0) != 0) {
        writeError_ = errno != 0 ? errno : EIO;
        return false;
    }
    std::rewind(stream_);
    return true;
}

bool ReplacingFile::commit(std::string& error) {
    if (stream_ == nullptr) return fail(EBADF, error);
    if (writeError_ != 0) return fail(writeError_, error);
    if (std::fflush(stream_) != 0) return fail(errno, error);
    if (!temporary_.empty() && fsync(fileno(stream_)) != 0) return fail(errno, error);
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (std::fclose(stream) != 0) return fail(errno, error);
    if (!temporary_.empty() && std::rename(temporary_.c_str(), finalPath_.c_str()) != 0) {
        return fail(errno, error);
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace linefigs
