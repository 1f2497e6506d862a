/*
 * Checks the byte reader from its first byte to its end marker, including bytes handed back and
 * line positions. Each test puts a few known bytes in a temporary file, reads them through
 * InputFile and compares what comes out. Several tests pass a buffer smaller than the data, so
 * that refills happen in the middle of it.
 */
#include "support/input_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "scratch_files.h"
#include "support/item_scanner.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {

TEST(InputFileTest, DeliversBytesThenTheEndForEver) {
    auto file = scratch::inputFileWith("ab", 1);
    EXPECT_EQ(file->read(), 'a');
    EXPECT_EQ(file->read(), 'b');
    // The last byte alone does not report the end; the read that finds nothing more does.
    EXPECT_FALSE(file->endOfData());
    EXPECT_EQ(file->read(), InputFile::endOfBytes);
    EXPECT_TRUE(file->endOfData());
    EXPECT_EQ(file->read(), InputFile::endOfBytes);
}

TEST(InputFileTest, PutBackByteComesAgainEvenAfterTheEnd) {
    auto file = scratch::inputFileWith("x");
    const int x = file->read();
    EXPECT_EQ(file->read(), InputFile::endOfBytes);
    // The end has already been met here, so the byte handed back must come before the end marker,
    // which then returns.
    file->putBack(x);
    EXPECT_EQ(file->read(), 'x');
    EXPECT_EQ(file->read(), InputFile::endOfBytes);
}

TEST(InputFileTest, ByteTwentySixIsNotDeliveredAndEndsTheData) {
    // The literal is split because a hex escape takes every hex digit after it: "\x1a2" would be
    // one escape, not byte 26 and a '2'.
    auto file = scratch::inputFileWith(
        "1\x1a"
        "2");
    EXPECT_EQ(file->read(), '1');
    EXPECT_EQ(file->read(), InputFile::endOfBytes);
    EXPECT_TRUE(file->endOfData());
    EXPECT_EQ(file->read(), InputFile::endOfBytes);
}

TEST(InputFileTest, AllByteValuesButTwentySixPassThrough) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        if (b != InputFile::endOfDataByte) all.push_back(static_cast<char>(b));
    }
    auto file = scratch::inputFileWith(all, 7);
    // Unsigned, so that bytes from 128 up are expected as 128 to 255 and not as negative numbers.
    for (unsigned char expected : all)
        ASSERT_EQ(file->read(), expected);
    EXPECT_EQ(file->read(), InputFile::endOfBytes);
}

TEST(InputFileTest, HugeFileIsReadOnlyAsFarAsItemsAreTaken) {
    scratch::Directory directory;
    std::string records;
    for (int i = 0; i < 360; ++i)
        records += "100,200,50,150\r\n";
    const auto path = directory.write("huge.DAT", records);
    // A sparse tail of 8 GiB: reading it through would take seconds.
    std::filesystem::resize_file(path, std::uintmax_t{8} << 30);
    auto file = std::make_unique<InputFile>(1, std::fopen(path.string().c_str(), "rb"), "huge.DAT");
    // 360 records of 4 items make 1440.
    for (int i = 0; i < 1440; ++i)
        ASSERT_FALSE(scanItem(*file).empty());
    // The records take 360 * 16 = 5760 bytes; reading ahead may add one buffer at most.
    EXPECT_LE(file->bytesRead(), records.size() + InputFile::defaultBufferSize);
}

// Lines as an editor counts them: CR LF, LF and CR each end one line.
TEST(InputFileTest, PositionOfTheLastByteCountsLinesAndColumns) {
    struct PositionCase {
        std::string bytes;
        TextPosition last;
    };
    const PositionCase cases[] = {
        {"abc", {1, 3}},
        {"a\r\nbc", {2, 2}},
        {"a\nbc", {2, 2}},
        {"a\rbc", {2, 2}},
        {"a\r\n\r\nb", {3, 1}},
        {"a\n\nb", {3, 1}},
        {"ab\r\n", {1, 4}},
        {"\x1a", {1, 1}},
        {"a\r\nb\x1a"
         "c",
         {2, 2}},
    };
    for (const PositionCase& c : cases) {
        // Two bytes of buffer part the CR from the LF in "a\r\nbc", which must still count as one
        // line end.
        auto file = scratch::inputFileWith(c.bytes, 2);
        while (file->read() != InputFile::endOfBytes) {
        }
        EXPECT_EQ(file->position().line, c.last.line) << testing::PrintToString(c.bytes);
        EXPECT_EQ(file->position().column, c.last.column) << testing::PrintToString(c.bytes);
    }
}

TEST(InputFileTest, AByteHandedBackKeepsItsPosition) {
    auto file = scratch::inputFileWith("a\nb");
    file->read();
    const int lineFeed = file->read();
    file->putBack(lineFeed);
    EXPECT_EQ(file->read(), '\n');
    EXPECT_EQ(file->read(), 'b');
    EXPECT_EQ(file->position().line, 2u);
    EXPECT_EQ(file->position().column, 1u);
}

TEST(InputFileTest, NoRoomForTheBufferIsOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer stops on impossible allocations";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer stops on impossible allocations";
#endif
#endif
    try {
        // The constructor itself must throw; any other exception type passes the catch and fails
        // the test.
        InputFile file(1, scratch::temporaryFile(), "big.DAT", std::size_t{1} << 62);
        FAIL() << "a buffer of 4 EiB was had";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), errorCode::outOfMemory);
        EXPECT_EQ(error.message(), "Out of memory");
    }
}

}  // namespace

}  // namespace linefigs
