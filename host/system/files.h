#pragma once

#include <cstdio>
#include <string>

namespace linefigs {

// The file operations a whole-or-nothing write needs, on paths in UTF-8.
// Where one fails it returns an errno value.

struct PathFacts {
    enum class Kind { Missing, RegularFile, Folder, Other };
    Kind kind = Kind::Missing;
    unsigned permissions = 0;  // of a regular file
    int error = 0;             // when what is there cannot be told
};
PathFacts pathFacts(const std::string& path);

// The file `path` names with links followed, or `path` itself when it
// cannot be resolved.
std::string resolvedPath(const std::string& path);

// Where a link that names no file yet leads: the path at the end of its
// chain, which a new file is to take, so the link stays and comes alive as
// one to an existing file does. `path` itself when it is no link; empty for
// a chain that never ends.
std::string endOfLinks(const std::string& path);

// The permissions a plain fopen would give a new file.
unsigned newFilePermissions();

// '/', and on Windows '\\' too.
bool isPathSeparator(char c);

// The file opened for writing in place, or nullptr with errno set. A FIFO or
// a device (POSIX) is opened without waiting for a reader and written as a
// stream that waits for its reader only until `stopRequested` says yes (and
// half a second after, for the end of a recording): then it fails with EINTR.
std::FILE* openForWriting(const std::string& path, bool (*stopRequested)() = nullptr);

// A new file named `stem` and a suffix no other file has, open for writing
// with `permissions`; its name goes into `name`. nullptr with `error` set
// when it cannot be made.
std::FILE* createUniqueFile(const std::string& stem, unsigned permissions, std::string& name,
                            int& error);

// Empties an open file (its stream flushed first). 0 or errno.
int emptyFile(std::FILE* stream);

// Waits until what was written to the open file is on the disk. 0 or errno.
int flushToDisk(std::FILE* stream);

// Renames `from` over `to`, replacing a file there in one step. 0 or errno.
int replaceFile(const std::string& from, const std::string& to);

void removeFile(const std::string& path);

}  // namespace linefigs
