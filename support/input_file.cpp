#include "support/input_file.h"

#include <cerrno>
#include <new>
#include <utility>

#include "support/run_time_error.h"
#include "support/storage_errors.h"

namespace linefigs {

InputFile::InputFile(int fileNumber, std::unique_ptr<ByteSource> source, std::string name,
                     std::size_t bufferSize)
    : fileNumber_(fileNumber),
      source_(std::move(source)),
      name_(std::move(name)),
      buffer_(new (std::nothrow) unsigned char[bufferSize == 0 ? 1 : bufferSize]),
      bufferSize_(bufferSize == 0 ? 1 : bufferSize) {
    if (!buffer_) {
        source_.reset();
        raiseError(errorCode::outOfMemory, ServiceId::OpenInput, name_);
    }
}

namespace {
std::unique_ptr<ByteSource> sourceOver(std::FILE* stream, const std::string& name) {
    if (stream == nullptr) return nullptr;
    try {
        return streamSource(stream);
    } catch (const std::bad_alloc&) {
        std::fclose(stream);
        raiseError(errorCode::outOfMemory, ServiceId::OpenInput, name);
    }
}
}  // namespace

InputFile::InputFile(int fileNumber, std::FILE* stream, const std::string& name,
                     std::size_t bufferSize)
    : InputFile(fileNumber, sourceOver(stream, name), name, bufferSize) {}

InputFile::~InputFile() = default;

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
    if (!source_) return;
    int errorNumber = 0;
    filled_ = source_->read({buffer_.get(), bufferSize_}, errorNumber);
    bytesRead_ += filled_;
    // A failed read leaves the data in doubt, so it ends the reading at once.
    if (errorNumber != 0) raiseError(readFailureCode(errorNumber), ServiceId::ScanItem, name_);
}

}  // namespace linefigs
