/*
 * Checks word for word what a user is told about a coordinate file, and how text is escaped before
 * it is shown. Each row of the first table becomes a scratch str4.DAT, goes through the program's
 * own loader, and has the facts left in the file table turned into two strings. The other two
 * tables call quotedItem and shownText directly, with no file. Rows don't affect one another,
 * since each load gets its own directory and file table.
 */
#include "host/data_messages/data_words.h"
#include "host/data_messages/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/coordinate_loading.h"
#include "support/file_table.h"
#include "support/run_time_error.h"
#include "tests/support/scratch_files.h"

namespace linefigs {

namespace {

// The default record holds 4 numbers, so records(360) gives exactly the 1440 needed, and
// records(359) followed by "1,2,3" gives 1436 + 3 = 1439. A count of zero gives an empty string.
std::string records(int count, const std::string& record = "1,2,3,4\r\n") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += record;
    return text;
}

// What the words say about a file after the program's own loading has read it.
struct Told {
    // Empty when loading got all the numbers it needs, even if some items were not numbers.
    std::string failure;
    // Filled independently of failure: a complete file of words fills only this one, two blank
    // lines fill both.
    std::string notNumbers;
};

Told tellAbout(const std::string& bytes) {
    scratch::Directory directory;
    directory.write(coordinateFileName, bytes);
    // The loader is given no path, so str4.DAT has to be found from the current directory.
    // Declared after directory, this object is also destroyed before it.
    scratch::WorkingDirectory here(directory.path());
    // Lives outside the try block, so that the facts can still be asked for after the loader has
    // thrown.
    FileTable files;
    try {
        loadCoordinates(files);
    } catch (const RunTimeError&) {
        // The facts stay with the file number after a failed reading.
    }
    const ReadingFacts* facts = files.readingFacts(coordinateFileNumber);
    // No row expects this text, so a load that leaves no facts fails the test rather than passing
    // for a good file.
    if (facts == nullptr) return {"(no facts)", ""};
    return {dataFailureWords(*facts), notNumbersWords(*facts)};
}

struct WordsCase {
    const char* what;
    std::string bytes;
    Told expected;
};

const std::string needed = "1440 are needed (360 records of four)";

TEST(DataWords, SayWhatIsWrongWithTheFileAndWhere) {
    // Lines, columns and number positions count from 1, and a column points past leading spaces:
    // in "  1,  -32768.5" the second item starts at column 7, and after one full record it is
    // number 4 + 2 = 6. A trailing comma adds an empty item, which is why the quotes row reports
    // 2. The literal after \x1a is split because the 4 would otherwise be taken as another hex
    // digit.
    const WordsCase cases[] = {
        {"a good file", records(360), {"", ""}},
        {"more records than needed", records(400), {"", ""}},
        {"two records", records(2), {"str4.DAT ends after 8 numbers at line 2; " + needed, ""}},
        {"no line end after the last value",
         "1,2,3,4\r\n5,6,7",
         {"str4.DAT ends after 7 numbers at line 2; " + needed, ""}},
        {"Unix line ends",
         records(3, "1,2,3,4\n"),
         {"str4.DAT ends after 12 numbers at line 3; " + needed, ""}},
        {"old Mac line ends",
         records(3, "1,2,3,4\r"),
         {"str4.DAT ends after 12 numbers at line 3; " + needed, ""}},
        {"one value short",
         records(359) + "1,2,3\r\n",
         {"str4.DAT ends after 1439 numbers at line 360; " + needed, ""}},
        {"an empty file",
         "",
         {"str4.DAT is empty; 1440 numbers are needed (360 records of four)", ""}},
        {"blank lines only",
         "\r\n\r\n",
         {"str4.DAT ends after 2 numbers at line 2; " + needed,
          "str4.DAT: 2 items are not numbers; the first, an empty item at line 1, column 1, "
          "reads as 0"}},
        {"a Ctrl-Z in the middle",
         "1,2,3\x1a"
         "4",
         {"str4.DAT ends at a Ctrl-Z byte (26) at line 1, column 6, after 3 numbers; " + needed,
          ""}},
        {"a value beyond 16 bits",
         "1,2,3,4\r\n40000,1,2,3\r\n",
         {"str4.DAT: \"40000\" at line 2, column 1 (number 5) is out of range; values must "
          "round to -32768 ... 32767",
          ""}},
        {"spaces before the value beyond",
         "1,2,3,4\r\n  1,  -32768.5\r\n",
         {"str4.DAT: \"-32768.5\" at line 2, column 7 (number 6) is out of range; values must "
          "round to -32768 ... 32767",
          ""}},
        {"an exponent too large",
         records(3) + "0E39\r\n",
         {"str4.DAT: \"0E39\" at line 4, column 1 (number 13) is out of range; values must "
          "round to -32768 ... 32767",
          ""}},
        {"an item of 300 digits, cut after 255",
         std::string(300, '1'),
         {"str4.DAT: \"111111111111111111111111\" (255 bytes) at line 1, column 1 (number 1) is "
          "out of range; values must round to -32768 ... 32767",
          ""}},
        {"words for every value",
         records(360, "foo,bar,baz,qux\r\n"),
         {"",
          "str4.DAT: 1440 items are not numbers; the first, \"foo\" at line 1, column 1, reads as "
          "0"}},
        {"one value with a tail",
         records(2) + "1,2,12abc,4\r\n" + records(357),
         {"",
          "str4.DAT: 1 item is not a number: \"12abc\" at line 3, column 5, which reads as 12"}},
        {"quotes and a trailing comma",
         "\"5\",2,3,4,\r\n" + records(359),
         {"",
          "str4.DAT: 2 items are not numbers; the first, \"\\\"5\\\"\" at line 1, column 1, "
          "reads as 0"}},
        {"what is a number in a file", records(359) + "&H1F, 1\t2 ,1e2,12%\r\n", {"", ""}},
        {"words, then too few",
         "a,b\r\n",
         {"str4.DAT ends after 2 numbers at line 1; " + needed,
          "str4.DAT: 2 items are not numbers; the first, \"a\" at line 1, column 1, reads as 0"}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Told told = tellAbout(c.bytes);
        EXPECT_EQ(told.failure, c.expected.failure);
        EXPECT_EQ(told.notNumbers, c.expected.notNumbers);
    }
}

TEST(DataWords, ShowAnItemOnOneLine) {
    // The raw strings hold a backslash and a letter, not a real tab or line feed. The last row is
    // one byte over the 24 that are shown, so the full size is added.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"abc", "\"abc\""},
        {"a\tb\nc", R"("a\tb\nc")"},
        {"\x01\xff", R"("\x01\xFF")"},
        {"back\\slash", R"("back\\slash")"},
        {std::string(25, 'x'), "\"" + std::string(24, 'x') + "\" (25 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quotedItem(c.text), c.shown) << c.text;
}

}  // namespace

}  // namespace linefigs

namespace linefigs {
namespace {

// A name is shown so that nothing in it reaches the terminal as a command,
// while a name in any script stays readable.
TEST(ShownText, ControlBytesAndBrokenUtf8AreEscapedTheRestKept) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The NUL row passes its length, 3 + 1 + 4 = 8, because a plain literal would end at the NUL.
    // Valid UTF-8 comes back unchanged, while each byte of a broken sequence is escaped by itself.
    const Case cases[] = {
        {"str4.DAT", "str4.DAT"},
        {"x\x1b[31mRED", "x\\x1B[31mRED"},
        {"tab\there, line\nend\r", R"(tab\there, line\nend\x0D)"},
        {"a\\b", "a\\\\b"},  // so that a shown \x1B is never what was typed
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7F"},
        {"donn\xC3\xA9"
         "es \xE2\x82\xAC \xF0\x9F\x98\x80",
         "donn\xC3\xA9"
         "es \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"c1 \xC2\x9B"
         "31m",
         "c1 \\xC2\\x9B31m"},  // CSI as one UTF-8 character
        {"cut \xE2\x82", "cut \\xE2\\x82"},
        {"lone \x9B", "lone \\x9B"},
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
        {"surrogate \xED\xA0\x80", R"(surrogate \xED\xA0\x80)"},
    };
    for (const Case& c : cases) {
        // The added message uses the escaped form, as c.text may hold a raw ESC.
        EXPECT_EQ(shownText(c.text), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace linefigs
