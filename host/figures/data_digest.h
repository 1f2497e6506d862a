#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linefigs {

// The SHA-256 of bytes given a piece at a time, so a file of any size takes
// little memory: the native program reads a file so, the web page a download
// or a file of the user's as the browser hands it over.
class Sha256 {
  public:
    void add(const unsigned char* data, std::size_t size);
    // 64 lowercase hex digits, as sha256sum prints them; ends the digest.
    std::string hex();
    std::uint64_t size() const { return length_; }

  private:
    std::array<std::uint32_t, 8> hash_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> block_{};
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0;
};

// The largest coordinate file pictures name by its digest: a larger one is
// not worth the wait (loading reads only its first values).
inline constexpr std::uint64_t largestDigestedFile = std::uint64_t{64} << 20;

// A coordinate file's digest from its bytes a piece at a time, by the rule
// dataIdentity follows for a file on disk: none for a file above `largest`.
// The web page works out a download's or a file of the user's so.
class DataDigest {
  public:
    explicit DataDigest(std::uint64_t largest = largestDigestedFile) : largest_(largest) {}
    // False once the file is past the largest: the rest need not be read.
    bool add(const unsigned char* data, std::size_t size);
    // The digest of the bytes given, or empty when they were too many.
    std::string hex();

  private:
    Sha256 sha_;
    std::uint64_t largest_;
};

// The SHA-256 of `bytes` as 64 lowercase hex digits, as sha256sum prints it:
// how a picture names the coordinate file it was drawn from, so that whoever
// has a file of that name can tell whether it is the same one.
std::string sha256Hex(std::string_view bytes);

// The SHA-256 of the file at `path`; nullopt when it cannot be read.
std::optional<std::string> fileSha256Hex(const std::string& path);

struct DataIdentity;

// The coordinate file at `path` as pictures name it: its own name, and its
// digest when it is a plain file of a size a coordinate file may have (a
// pipe cannot be read twice; a huge file is not worth the wait). An empty
// path is the bundled file.
DataIdentity dataIdentity(const std::string& path);

}  // namespace linefigs
