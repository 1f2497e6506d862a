#pragma once

#include <filesystem>
#include <string>

namespace linefigs {

struct HostOptions;

struct DataChoice {
    std::string file;  // what the program reads; empty: str4.DAT in the current directory
    // Words telling which file is read, when it is not the one asked for (one
    // line, without "linefigs: " or its line end).
    std::string notice;
};

// Which coordinate file a run reads, decided in the directory the run reads
// from (after -C): --data FILE means that file and -C DIR that folder's
// str4.DAT, a missing one reported as missing; otherwise the current folder's
// str4.DAT, or, when there is none, the one in `bundledFolder` (the data that
// came with the program), if it is there.
DataChoice chooseDataFile(const HostOptions& options, const std::filesystem::path& bundledFolder);

// The file the run will read, as the loader finds it; empty when there is none.
std::filesystem::path dataFileRead(const DataChoice& choice);

}  // namespace linefigs
