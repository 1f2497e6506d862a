/*
 * Checks how scanItem cuts the bytes of an InputFile into items. A table pairs raw bytes with the
 * expected items, and allItems collects what scanItem returns until it throws "Input past end".
 * Running the table with several buffer sizes shows that the cuts don't depend on where a refill
 * falls. Two further tests look at the state of the file once the data has ended.
 */
#include "support/item_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_files.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {

using namespace std::string_literals;
using Items = std::vector<std::string>;

// Every item the data holds, up to the "Input past end" that follows the last.
Items allItems(const std::string& bytes, std::size_t bufferSize) {
    auto file = scratch::inputFileWith(bytes, bufferSize);
    Items items;
    // Bounds the loop so that a scanner that never reports the end fails the test instead of
    // hanging it; the longest case has 8 items.
    for (int guard = 0; guard < 1000; ++guard) {
        try {
            items.push_back(scanItem(*file));
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.code(), errorCode::inputPastEnd);
            return items;
        }
    }
    ADD_FAILURE() << "the data never ended";
    return items;
}

struct ItemCase {
    const char* what;
    std::string bytes;
    Items items;
};

// Parentheses give 255 copies of '7'; braces would select the character-list constructor. It must
// stand above itemCases, which copies it while being initialised.
const std::string seven255(255, '7');

// Spaces together with the comma or line end after them form one separator, so "1 \n2" has two
// items. A comma followed by a line end closes an empty item, but a comma at the end of the data
// adds none. An item that reaches 255 bytes stops without taking its separator: the comma left
// behind then ends an empty item, while spaces left behind are skipped.
const ItemCase itemCases[] = {
    {"commas and CR LF", "1,2,3,4\r\n", {"1", "2", "3", "4"}},
    {"spaces around commas", "  1 ,  2 , 3 ,4  \r\n", {"1", "2", "3", "4"}},
    {"single spaces separate", "1 2 3 4\r\n", {"1", "2", "3", "4"}},
    {"CR alone ends a line", "1,2\r3,4\r", {"1", "2", "3", "4"}},
    {"LF alone ends a line", "1,2,3,4\n5,6,7,8\n", {"1", "2", "3", "4", "5", "6", "7", "8"}},
    {"LF CR is one line end", "1\n\r2\n\r", {"1", "2"}},
    {"space before LF", "1 \n2  \n", {"1", "2"}},
    {"space before LF CR", "1 \n\r2", {"1", "2"}},
    {"empty CR LF line", "1\r\n\r\n2", {"1", "", "2"}},
    {"empty LF line", "1\n\n2", {"1", "", "2"}},
    {"CR CR", "1\r\r2", {"1", "", "2"}},
    {"line starting with a line end", "\n1", {"", "1"}},
    {"line ending in a comma", "1,2,\r\n3", {"1", "2", "", "3"}},
    {"space then comma then line end", "1 ,\r\n2", {"1", "", "2"}},
    {"two commas", "1,,2", {"1", "", "2"}},
    {"TAB is part of the item", "1\t2,3", {"1\t2", "3"}},
    {"quotes and letters are kept", "\"5\",abc,12abc", {"\"5\"", "abc", "12abc"}},
    {"last value without line end", "1,4", {"1", "4"}},
    {"trailing comma at the end", "1,", {"1"}},
    {"trailing spaces at the end", "1,  ", {"1"}},
    {"nothing", "", {}},
    {"only spaces", "   ", {}},
    {"byte 26 ends the data",
     "1,2,3\x1a"
     "4\r\n",
     {"1", "2", "3"}},
    {"byte 26 first",
     "\x1a"
     "1,2",
     {}},
    {"zero byte is an empty item", "\0"s, {""}},
    {"zero bytes are dropped",
     "1\0"
     "2,\0\0"
     "3"s,
     {"12", "3"}},
    {"zero byte starts an item", " \0 5"s, {"", "5"}},
    {"300 digits are cut after 255", std::string(300, '7'), {seven255, std::string(45, '7')}},
    {"the byte after a full item stays", seven255 + ",8", {seven255, "", "8"}},
    {"a space run after a full item", seven255 + "  8", {seven255, "8"}},
};

TEST(ScanItemTest, CutsItemsAsTheSeparatorRulesSay) {
    // Tiny buffers move every rule across a refill.
    for (std::size_t bufferSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, InputFile::defaultBufferSize}) {
        for (const ItemCase& c : itemCases) {
            EXPECT_EQ(allItems(c.bytes, bufferSize), c.items)
                << c.what << ", buffer " << bufferSize;
        }
    }
}

TEST(ScanItemTest, EveryReadAfterTheEndIsPastEnd) {
    auto file = scratch::inputFileWith("5");
    EXPECT_EQ(scanItem(*file), "5");
    // Repeating the call shows that the error leaves the file at its end, so later reads fail the
    // same way.
    for (int i = 0; i < 3; ++i) {
        try {
            scanItem(*file);
            ADD_FAILURE() << "read " << i << " found data";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.code(), errorCode::inputPastEnd);
            EXPECT_EQ(error.message(), "Input past end");
        }
    }
    EXPECT_TRUE(file->endOfData());
}

TEST(ScanItemTest, NothingAfterByteTwentySixIsRead) {
    const std::string tail(100000, '9');
    auto file = scratch::inputFileWith("1\x1a" + tail, 16);
    EXPECT_EQ(scanItem(*file), "1");
    EXPECT_THROW(scanItem(*file), RunTimeError);
    // One fill of 16 bytes holds the '1', byte 26 and 14 nines; a count above 16 would mean a
    // refill after the end.
    EXPECT_EQ(file->bytesRead(), 16u);
}

}  // namespace

}  // namespace linefigs
