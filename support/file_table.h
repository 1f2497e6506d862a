#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "support/reading_facts.h"

namespace linefigs {

class FileSystem;
class InputFile;

// The open input files by number (1-127). Reading is strictly sequential.
class FileTable {
  public:
    // Files are opened through `fileSystem`, the standard library's by default.
    FileTable();
    explicit FileTable(FileSystem& fileSystem);
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Opens `name` in the current directory under `fileNumber`. A request to
    // stop the run while it opens or reads throws ReadingStopped.
    void openInput(int fileNumber, std::string_view name);
    // Scans values.size() items and converts each to an integer; all items are
    // scanned and converted before any value is stored.
    void readIntegers(int fileNumber, std::span<std::int16_t> values);
    // Closing a number that is not open does nothing.
    void closeFile(int fileNumber);
    void closeAll();
    bool isOpen(int fileNumber) const;

    // What reading under `fileNumber` found so far; kept after the file is
    // closed (or its reading failed) until the number is opened again. Null
    // when nothing was opened under it.
    const ReadingFacts* readingFacts(int fileNumber) const;

  private:
    // One item's value, noting what the words about the file need.
    static std::int16_t convertItem(ReadingFacts& facts, const InputFile& file,
                                    const std::string& text);
    static void noteFailure(ReadingFacts& facts, const InputFile& file, std::uint8_t code);

    FileSystem& fileSystem_;
    std::map<int, std::unique_ptr<InputFile>> files_;
    std::map<int, ReadingFacts> facts_;
};

}  // namespace linefigs
