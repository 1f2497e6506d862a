/*
 * Works out SHA-256 digests for naming a coordinate file by its contents. Bytes given to Sha256
 * collect in a 64-byte block, and each full block is mixed into the running hash; hex() pads the
 * last block and prints the result. DataDigest puts a size limit on top of this for data arriving
 * in pieces, while dataIdentity applies the same limit to a file on disk before reading it. A
 * digest object serves one message, because hex() feeds its padding through the same state.
 */
#include "host/figures/data_digest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "host/figures/figure_identity.h"

namespace linefigs {

namespace {
constexpr std::array<std::uint32_t, 64> roundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay between 1 and 31: at 0 the left shift would be by 32 bits, which is undefined for a
// 32-bit value.
constexpr std::uint32_t rotateRight(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void compress(std::array<std::uint32_t, 8>& hash, const unsigned char* block) {
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
        // Message words are big endian whatever the host's byte order: bytes 01 02 03 04 give
        // 0x01020304.
        w[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 |
               static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | block[4 * i + 3];
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 =
            rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 =
            rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = hash;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 =
            rotateRight(v[4], 6) ^ rotateRight(v[4], 11) ^ rotateRight(v[4], 25);
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choice + roundConstants[i] + w[i];
        const std::uint32_t s0 =
            rotateRight(v[0], 2) ^ rotateRight(v[0], 13) ^ rotateRight(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t t2 = s0 + majority;
        // The right side is built in full from the old values before it is assigned, so all eight
        // words move along at once.
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (int i = 0; i < 8; ++i)
        hash[i] += v[i];
}

}  // namespace

void Sha256::add(const unsigned char* data, std::size_t size) {
    length_ += size;
    while (size > 0) {
        // Takes no more than the block has room for. With 60 bytes held and 10 given, 4 complete
        // the block and the other 6 start the next.
        const std::size_t take = std::min(size, block_.size() - filled_);
        std::copy_n(data, take, block_.begin() + static_cast<std::ptrdiff_t>(filled_));
        filled_ += take;
        data += take;
        size -= take;
        if (filled_ == block_.size()) {
            compress(hash_, block_.data());
            filled_ = 0;
        }
    }
}

std::string Sha256::hex() {
    // A one bit, zeros, and the length in bits end the last block or two.
    const std::uint64_t bits = length_ * 8;
    // The bit count above is taken first, because add() counts the padding into length_ too.
    const unsigned char one = 0x80;
    const unsigned char zero = 0;
    add(&one, 1);
    // Stops with 8 bytes free for the length. If the one bit lands past byte 56, the zeros fill
    // this block, which is compressed, and run on into a second.
    while (filled_ != 56)
        add(&zero, 1);
    std::array<unsigned char, 8> size{};
    for (int i = 0; i < 8; ++i)
        size[7 - i] = static_cast<unsigned char>(bits >> (8 * i));
    // These 8 bytes fill the block exactly, so add() compresses it and hash_ is final.
    add(size.data(), size.size());

    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint32_t word : hash_) {
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += digits[(word >> shift) & 0xF];
    }
    return hex;
}

bool DataDigest::add(const unsigned char* data, std::size_t size) {
    if (sha_.size() > largest_) return false;
    // Takes at most one byte past the limit, enough to mark the data as too large. With a limit of
    // 10 and 8 bytes held, a piece of 5 adds 3; the size is then 11 and every later call returns
    // false.
    sha_.add(data, std::min<std::uint64_t>(size, largest_ + 1 - sha_.size()));
    return sha_.size() <= largest_;
}

std::string DataDigest::hex() {
    return sha_.size() <= largest_ ? sha_.hex() : std::string();
}

std::string sha256Hex(std::string_view bytes) {
    Sha256 sha;
    sha.add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return sha.hex();
}

DataIdentity dataIdentity(const std::string& path) {
    if (path.empty()) return {};
    DataIdentity data{std::filesystem::path(path).filename().string(), {}};
    std::error_code error;
    // The type is checked first, so a pipe is never opened here. A failed size query also leaves
    // the digest empty.
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) <= largestDigestedFile && !error) {
        data.sha256 = fileSha256Hex(path).value_or("");
    }
    return data;
}

std::optional<std::string> fileSha256Hex(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Sha256 sha;
    std::array<char, 65536> chunk{};
    while (file) {
        file.read(chunk.data(), chunk.size());
        // The last read usually comes up short and sets the end-of-file state, yet its bytes still
        // count, so gcount() is added before the loop tests the stream.
        sha.add(reinterpret_cast<const unsigned char*>(chunk.data()),
                static_cast<std::size_t>(file.gcount()));
    }
    // Only bad() means a read error here; fail() is also set by an ordinary end of file.
    if (file.bad()) return std::nullopt;
    return sha.hex();
}

}  // namespace linefigs
