#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "support/byte_source.h"
#include "support/reading_facts.h"

namespace linefigs {

// One open input file, read as a stream through a fixed buffer so that a file
// of any size costs the same memory and is read only as far as it is used.
class InputFile {
  public:
    static constexpr std::size_t defaultBufferSize = 4096;
    static constexpr int endOfBytes = -1;
    // Ctrl-Z marks the end of the data; nothing after it is read.
    static constexpr int endOfDataByte = 26;

    // Takes ownership of `source`. Raises "Out of memory" (7) when no buffer
    // can be had.
    InputFile(int fileNumber, std::unique_ptr<ByteSource> source, std::string name,
              std::size_t bufferSize = defaultBufferSize);
    // The same over a stream of the standard library.
    InputFile(int fileNumber, std::FILE* stream, const std::string& name,
              std::size_t bufferSize = defaultBufferSize);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int fileNumber() const { return fileNumber_; }
    const std::string& name() const { return name_; }

    // The next byte (0-255), or endOfBytes once the data has ended. A failure
    // of the storage device raises "Disk not Ready" (71) or "Disk Media Error" (72);
    // a request to stop the run meanwhile throws ReadingStopped.
    int read();
    // Hands a byte just read back: the next read delivers it again.
    void putBack(int byte) { putBack_ = byte; }
    bool endOfData() const { return endOfData_; }

    // How many bytes have been taken from the stream so far.
    std::uint64_t bytesRead() const { return bytesRead_; }
    // Items scanned so far, counting the one being scanned.
    std::uint64_t itemsStarted() const { return itemsStarted_; }
    void startItem() { ++itemsStarted_; }

    // Where the byte last delivered stands (a byte handed back stands where it was).
    TextPosition position() const {
        return {line_, bytesDelivered() - lineStart_};  // columns from 1: one past the offset
    }
    // Whether any byte has been delivered, and whether a byte 26 ended the data.
    bool anyByteRead() const { return bytesDelivered() > 0; }
    bool endedByCtrlZ() const { return endedByCtrlZ_; }
    // The scanner marks where the item it scans begins.
    void markItemStart() { itemStart_ = position(); }
    TextPosition itemStart() const { return itemStart_; }

  private:
    void refill();
    void advancePosition(int byte);

    int fileNumber_;
    std::unique_ptr<ByteSource> source_;
    std::string name_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t bufferSize_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    int putBack_ = endOfBytes;
    bool endOfData_ = false;
    std::uint64_t bytesRead_ = 0;
    std::uint64_t itemsStarted_ = 0;
    // Bytes taken from the buffer so far, the one just delivered included.
    std::uint64_t bytesDelivered() const { return bytesRead_ - filled_ + position_; }
    // The line of the byte last delivered, and how many bytes came before
    // that line's first; columns follow from them, so a byte costs no more
    // than a look at whether it ends a line.
    std::uint64_t line_ = 1;
    std::uint64_t lineStart_ = 0;
    int lineEndBefore_ = 0;  // the CR or LF the byte before was, else 0
    TextPosition itemStart_;
    bool endedByCtrlZ_ = false;
};

}  // namespace linefigs
