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
    None = 0x0000,
    SetMode = 0x0010,
    SetColours = 0x0011,
    Locate = 0x0012,
    Plot = 0x0020,
    LineTo = 0x0021,
    CharString = 0x0030,
    RightChars = 0x0031,
    RoundHalfAway = 0x0032,
    OpenInput = 0x0040,
    ScanItem = 0x0041,
    ParseNumber = 0x0042,
    ReadIntegers = 0x0043,
    CloseFile = 0x0044,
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
