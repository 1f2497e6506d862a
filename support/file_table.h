#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>

namespace linefigs {

class InputFile;

// The open input files by number (1-127). Reading is strictly sequential.
class FileTable {
  public:
    FileTable();
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Opens `name` in the current directory under `fileNumber`.
    void openInput(int fileNumber, std::string_view name);
    // Scans values.size() items and converts each to an integer; all items are
    // scanned and converted before any value is stored.
    void readIntegers(int fileNumber, std::span<std::int16_t> values);
    // Closing a number that is not open does nothing.
    void closeFile(int fileNumber);
    void closeAll();
    bool isOpen(int fileNumber) const;

  private:
    std::map<int, std::unique_ptr<InputFile>> files_;
};

}  // namespace linefigs
