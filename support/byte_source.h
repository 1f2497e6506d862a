#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

namespace linefigs {

// Where an open input file's bytes come from. The platform may give sources
// of its own (see FileSystem): ones that wait on a pipe or a device and still
// see a request to stop the run.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to into.size() bytes; 0 at the end of the data. A failure gives 0
    // and sets `errorNumber` to its <cerrno> value. Throws ReadingStopped when
    // the run is to stop meanwhile.
    virtual std::size_t read(std::span<unsigned char> into, int& errorNumber) = 0;
};

// How input files are opened by name: the platform's file system.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // The file at `path` opened for reading, or nullptr with `errorNumber` set.
    // Throws ReadingStopped when the run is to stop while it waits.
    virtual std::unique_ptr<ByteSource> openForReading(const std::filesystem::path& path,
                                                       int& errorNumber) = 0;
};

// Not a failure, so not a RunTimeError: the platform asked the run to stop
// while a file was opened or read, and the program ends as at any stop.
class ReadingStopped {};

// The standard library's files: a source over a stream it takes, and a file
// system of std::fopen, which nothing stops.
std::unique_ptr<ByteSource> streamSource(std::FILE* stream);
FileSystem& standardFileSystem();

}  // namespace linefigs
