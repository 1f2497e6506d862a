#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace linefigs {

// Codes of the run-time errors the services raise.
namespace errorCode {
inline constexpr std::uint8_t illegalFunctionCall = 5;
inline constexpr std::uint8_t overflow = 6;
inline constexpr std::uint8_t outOfMemory = 7;
inline constexpr std::uint8_t badFileNumber = 52;
inline constexpr std::uint8_t fileNotFound = 53;
inline constexpr std::uint8_t fileAlreadyOpen = 55;
inline constexpr std::uint8_t inputPastEnd = 62;
inline constexpr std::uint8_t diskNotReady = 71;
inline constexpr std::uint8_t diskMediaError = 72;
}  // namespace errorCode

// Which service raised an error: the second number of the reported location.
enum class ServiceId : std::uint16_t {
    none = 0x0000,
    setMode = 0x0010,
    setColours = 0x0011,
    locate = 0x0012,
    plot = 0x0020,
    lineTo = 0x0021,
    charString = 0x0030,
    rightChars = 0x0031,
    roundHalfAway = 0x0032,
    openInput = 0x0040,
    scanItem = 0x0041,
    parseNumber = 0x0042,
    readIntegers = 0x0043,
    closeFile = 0x0044,
};

// The message table's text for `code`, or "Unprintable error".
std::string_view messageFor(std::uint8_t code);

// A failure of a service. Thrown at the moment the failure is found and caught
// in exactly one place, which reports it on the screen and ends the program.
class RunTimeError : public std::exception {
  public:
    RunTimeError(std::uint8_t code, ServiceId service, std::string detail = {});

    std::uint8_t code() const noexcept { return code_; }
    ServiceId service() const noexcept { return service_; }
    std::string_view message() const noexcept { return messageFor(code_); }
    // Extra words for the one-line report on standard error, e.g. the file name.
    const std::string& detail() const noexcept { return detail_; }
    const char* what() const noexcept override;

  private:
    std::uint8_t code_;
    ServiceId service_;
    std::string detail_;
};

[[noreturn]] void raiseError(std::uint8_t code, ServiceId service, std::string detail = {});

}  // namespace linefigs
