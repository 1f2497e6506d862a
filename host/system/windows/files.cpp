/*
 * Carries out the file operations through wide-character calls, converting each UTF-8 path on the
 * way in. Failures of the C runtime already come as errno values; the one Win32 call, the rename,
 * has its code translated by errnoOf.
 */
#include "host/system/files.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <random>

#include "host/system/windows/wide_text.h"

namespace linefigs {

namespace {
// The errno value nearest to a failed Windows call's reason.
int errnoOf(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        default:
            return EIO;
    }
}
}  // namespace

PathFacts pathFacts(const std::string& path) {
    struct _stat64 status {};
    if (_wstat64(wideOf(path).c_str(), &status) != 0) {
        // A path that is not there is an answer, not an error; other failures keep their errno.
        return {PathFacts::Kind::Missing, 0, errno == ENOENT ? 0 : errno};
    }
    if ((status.st_mode & _S_IFMT) == _S_IFDIR) return {PathFacts::Kind::Folder, 0, 0};
    if ((status.st_mode & _S_IFMT) != _S_IFREG) return {PathFacts::Kind::Other, 0, 0};
    return {PathFacts::Kind::RegularFile, static_cast<unsigned>(status.st_mode & 0777), 0};
}

std::string resolvedPath(const std::string& path) {
    return path;
}

// Links are rare on Windows and need rights to make; a new file goes where named.
std::string endOfLinks(const std::string& path) {
    return path;
}

unsigned newFilePermissions() {
    return _S_IREAD | _S_IWRITE;
}

bool isPathSeparator(char c) {
    return c == '/' || c == '\\';
}

std::FILE* openForWriting(const std::string& path, bool (* /*stopRequested*/)()) {
    return _wfopen(wideOf(path).c_str(), L"wb");
}

std::FILE* createUniqueFile(const std::string& stem, unsigned permissions, std::string& name,
                            int& error) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string chosen = stem;
        for (int i = 0; i < 6; ++i)
            chosen += letters[pick() % (sizeof letters - 1)];
        int fd = -1;
        // The runtime knows only the owner's read and write bits: 0644 becomes 0600. With neither
        // bit given, both are set.
        const int mode = static_cast<int>(permissions & (_S_IREAD | _S_IWRITE));
        // _O_EXCL makes the check and the creation one step: a name already taken gives EEXIST,
        // and another is tried.
        error = _wsopen_s(&fd, wideOf(chosen).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                          _SH_DENYNO, mode == 0 ? _S_IREAD | _S_IWRITE : mode);
        if (error == EEXIST) continue;
        if (error != 0) return nullptr;
        std::FILE* stream = _fdopen(fd, "wb");
        if (stream == nullptr) {
            error = errno;
            // No stream took over the descriptor, so it is closed here, and before the removal,
            // since Windows does not delete a file held open this way.
            _close(fd);
            _wunlink(wideOf(chosen).c_str());
            return nullptr;
        }
        name = chosen;
        return stream;
    }
    error = EEXIST;
    return nullptr;
}

int emptyFile(std::FILE* stream) {
    if (std::fflush(stream) != 0) return errno;
    // _chsize_s returns the errno value itself, 0 on success.
    return _chsize_s(_fileno(stream), 0);
}

int flushToDisk(std::FILE* stream) {
    return _commit(_fileno(stream)) == 0 ? 0 : errno;
}

// std::rename does not replace an existing file on Windows.
int replaceFile(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy
    // that could stop halfway.
    if (MoveFileExW(wideOf(from).c_str(), wideOf(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return 0;
    }
    return errnoOf(GetLastError());
}

void removeFile(const std::string& path) {
    _wunlink(wideOf(path).c_str());
}

}  // namespace linefigs
