#include "host/figures/figure_identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "host/figures/data_digest.h"

namespace linefigs {

namespace {

TEST(FigureIdentity, CommandsGiveTheFigureBack) {
    FigureIdentity figure{{12, 0, 37, 0}, FigureKind::TriAng, 4, 360, {}};
    EXPECT_EQ(figureName(figure), "TriAng figure 4");
    EXPECT_EQ(showCommand(figure), "linefigs --start-time 12:00:37 --kind 3 --figure 4");
    // The figure drawn whole is where a run of it stops by itself.
    EXPECT_EQ(pictureCommand(figure, "--screenshot", "out.png"),
              "linefigs --backend headless --start-time 12:00:37 --kind 3 --figure 4 "
              "--screenshot out.png");
    figure.pollsIn = 0;
    EXPECT_EQ(pictureCommand(figure, "--svg", "a b.svg"),
              "linefigs --backend headless --start-time 12:00:37 --kind 3 --figure 4 --polls 0 "
              "--svg 'a b.svg'");

    // Hundredths are kept: they round the seed's second, 36.50 seeding as 37.
    const FigureIdentity own{
        {9, 5, 36, 50}, FigureKind::Line, 1'000'000'000, 1200, {"it's mine.dat", "ab"}};
    EXPECT_EQ(showCommand(own),
              "linefigs --start-time 09:05:36.50 --kind 1 --figure 1000000000 "
              "--data 'it'\\''s mine.dat'");
    EXPECT_EQ(dataWords(own.data), "it's mine.dat, SHA-256 ab");
    EXPECT_EQ(dataWords({}), "bundled");
}

TEST(FigureIdentity, PhasesByPollsIntoTheFigure) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "being drawn"},    {359, "being drawn"},   {360, "drawn"},   {760, "drawn"},
        {761, "being erased"}, {1120, "being erased"}, {1121, "erased"}, {1521, "erased"}};
    for (const auto& [polls, words] : cases)
        EXPECT_EQ(phaseWords(polls), words) << polls;
}

TEST(DataDigest, KnownDigests) {
    // The standard's own examples, and lengths about the block's edges.
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256Hex(std::string(1'000'000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // The padding takes one block or two; sha256sum's digests of so many x's.
    const std::pair<std::size_t, const char*> edges[] = {
        {55, "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {56, "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {63, "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
        {64, "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        {119, "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"}};
    for (const auto& [size, digest] : edges)
        EXPECT_EQ(sha256Hex(std::string(size, 'x')), digest) << size << " bytes";
    EXPECT_FALSE(fileSha256Hex("no such file here.dat"));
    // A file is read in chunks: the digest of its bytes all the same.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("linefigs-digest-" + std::to_string(std::random_device{}()) + ".dat");
    std::string bytes;
    for (int i = 0; i < 200'000; ++i)
        bytes += static_cast<char>(i * 7 % 251);
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(fileSha256Hex(path.string()), sha256Hex(bytes));
    std::filesystem::remove(path);
}

TEST(DataDigest, PiecesOfAnySizeWithinTheLargestFile) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i * 13 % 256);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Pieces across the block's edges, and an empty one, give the whole's digest.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{63}, std::size_t{64},
                                    std::size_t{65}, std::size_t{999}, std::size_t{4096}}) {
        DataDigest digest;
        EXPECT_TRUE(digest.add(data, 0));
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            EXPECT_TRUE(digest.add(data + at, std::min(piece, bytes.size() - at))) << piece;
        EXPECT_EQ(digest.hex(), sha256Hex(bytes)) << "pieces of " << piece;
    }
    // A file of the largest size is digested; one byte more, in any piece, is not.
    struct Case {
        std::size_t size;
        std::size_t piece;
        bool digested;
    };
    for (const Case& c : {Case{1000, 1000, true}, Case{1000, 7, true}, Case{1001, 1001, false},
                          Case{1001, 10, false}, Case{5000, 4096, false}}) {
        const std::string file = bytes + std::string(c.size - std::min(c.size, bytes.size()), 'x');
        const auto* at = reinterpret_cast<const unsigned char*>(file.data());
        DataDigest digest(1000);
        bool within = true;
        std::size_t given = 0;
        for (; given < c.size && within; given += c.piece)
            within = digest.add(at + given, std::min(c.piece, c.size - given));
        EXPECT_EQ(within, c.digested) << c.size << " bytes in pieces of " << c.piece;
        EXPECT_EQ(digest.hex(), c.digested ? sha256Hex(file.substr(0, c.size)) : "")
            << c.size << " bytes in pieces of " << c.piece;
        // Past the largest, reading stops within a piece of it.
        if (!c.digested) {
            EXPECT_LE(given, 1000 + c.piece) << c.size;
        }
    }
}

}  // namespace

}  // namespace linefigs
