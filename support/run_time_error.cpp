/*
 * Turns a numeric error code into its message text and throws it as an exception that also carries
 * the service and an optional detail. raiseError builds and throws in one call, while message()
 * and what() look the text up from the stored code on demand.
 */
#include "support/run_time_error.h"

#include <utility>

namespace linefigs {

std::string_view messageFor(std::uint8_t code) {
    switch (code) {
        case errorCode::illegalFunctionCall:
            return "Illegal function call";
        case errorCode::overflow:
            return "Overflow";
        case errorCode::outOfMemory:
            return "Out of memory";
        case errorCode::badFileNumber:
            return "Bad file number";
        case errorCode::fileNotFound:
            return "File not found";
        case errorCode::fileAlreadyOpen:
            return "File already open";
        case errorCode::inputPastEnd:
            return "Input past end";
        case errorCode::diskNotReady:
            return "Disk not Ready";
        case errorCode::diskMediaError:
            return "Disk Media Error";
        default:
            return "Unprintable error";
    }
}

RunTimeError::RunTimeError(std::uint8_t code, ServiceId service, std::string detail)
    : code_(code), service_(service), detail_(std::move(detail)) {}

const char* RunTimeError::what() const noexcept {
    // data() can serve as a C string because each message is a whole literal with a null after it.
    return messageFor(code_).data();
}

void raiseError(std::uint8_t code, ServiceId service, std::string detail) {
    throw RunTimeError(code, service, std::move(detail));
}

}  // namespace linefigs
