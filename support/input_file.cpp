#include "support/input_file.h"

#include <cerrno>
#include <new>
#include <utility>

#include "support/run_time_error.h"
#include "support/storage_errors.h"

namespace linefigs {

InputFile::InputFile(int fileNumber, std::FILE* stream, std::string name, std::size_t bufferSize)
    : fileNumber_(fileNumber),
      stream_(stream),
      name_(std::move(name)),
      buffer_(new (std::nothrow) unsigned char[bufferSize == 0 ? 1 : bufferSize]),
      bufferSize_(bufferSize == 0 ? 1 : bufferSize) {
    if (!buffer_) {
        if (stream_) std::fclose(stream_);
        raiseError(errorCode::outOfMemory, ServiceId::OpenInput, name_);
    }
}

InputFile::~InputFile() {
    if (stream_) std::fclose(stream_);
}

// Called for every byte, so the usual case is a test or two; a line end
// only marks that the next byte starts a line, unless that byte is the LF of
// a CR LF.
inline void InputFile::advancePosition(int byte) {
    constexpr int carriageReturn = 13;
    constexpr int lineFeed = 10;
    if (lineEndBefore_ != 0) {
        if (lineEndBefore_ == carriageReturn && byte == lineFeed) {
            lineEndBefore_ = lineFeed;
            return;
        }
        ++line_;
        lineStart_ = bytesDelivered() - 1;
        lineEndBefore_ = 0;
    }
    if (byte == carriageReturn || byte == lineFeed) lineEndBefore_ = byte;
}

int InputFile::read() {
    if (putBack_ != endOfBytes) return std::exchange(putBack_, endOfBytes);
    if (endOfData_) return endOfBytes;
    if (position_ == filled_) refill();
    if (position_ == filled_) {
        endOfData_ = true;
        return endOfBytes;
    }
    const int byte = buffer_[position_++];
    advancePosition(byte);
    if (byte == endOfDataByte) {
        endOfData_ = true;
        endedByCtrlZ_ = true;
        return endOfBytes;
    }
    return byte;
}

void InputFile::refill() {
    position_ = 0;
    filled_ = 0;
    if (!stream_) return;
    errno = 0;
    filled_ = std::fread(buffer_.get(), 1, bufferSize_, stream_);
    bytesRead_ += filled_;
    // A failed read leaves the data in doubt, so it ends the reading at once.
    if (std::ferror(stream_)) {
        raiseError(readFailureCode(errno), ServiceId::ScanItem, name_);
    }
}

}  // namespace linefigs
