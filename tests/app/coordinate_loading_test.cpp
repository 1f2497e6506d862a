/*
 * Loads coordinate files of many shapes through loadCoordinates and checks the four columns, or
 * the error's code and detail. The fixture gives each test a scratch directory as its working
 * directory, so a test writes its file there first and then loads it by its fixed name. Good files
 * are mostly built by records() and checked by expectRecords(), which must agree on the values.
 * The last test loads the data file from the source tree instead.
 */
#include "app/coordinate_loading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "support/file_table.h"
#include "support/run_time_error.h"
#include "tests/support/scratch_files.h"

namespace linefigs {

namespace {

// Record i holds i, 1000 + i, -i and 12.5 + i: each column tells its own index.
std::string records(int count, const char* lineEnd) {
    // Record 2 reads "2,1002,-2,2.5" followed by lineEnd. The caller chooses the line end, so the
    // same values can be written in CR LF or LF form.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i) + "," + std::to_string(1000 + i) + "," + std::to_string(-i) +
                "," + std::to_string(i) + ".5" + lineEnd;
    }
    return text;
}

class CoordinateLoadingTest : public ::testing::Test {
  protected:
    void writeCoordinates(const std::string& bytes) { directory.write(coordinateFileName, bytes); }

    // Hands back a copy of the error so that the test can look at code and detail. If loading
    // succeeds, the test is marked as failed and a code of 0 comes back, which matches none of the
    // expected codes.
    RunTimeError loadingError() {
        try {
            loadCoordinates(files);
        } catch (const RunTimeError& error) {
            return error;
        }
        ADD_FAILURE() << "loading succeeded";
        return {0, ServiceId::None};
    }

    void expectRecords(const CoordinateSet& set) {
        for (int i = 0; i < CoordinateSet::size; ++i) {
            // ASSERT leaves at the first wrong value, so one shifted item doesn't produce a report
            // for each of the values after it.
            ASSERT_EQ(set.XA[i], i);
            ASSERT_EQ(set.XB[i], 1000 + i);
            ASSERT_EQ(set.YA[i], -i);
            ASSERT_EQ(set.YB[i], i + 1) << "i.5 rounds up";
        }
    }

    // The order of these members matters: the directory must exist before the next member takes
    // its path, and destruction runs in reverse, so the directory goes last.
    scratch::Directory directory;
    scratch::WorkingDirectory here{directory.path()};
    FileTable files;
};

TEST_F(CoordinateLoadingTest, LoadsAGoodFileAndClosesIt) {
    writeCoordinates(records(360, "\r\n"));
    expectRecords(loadCoordinates(files));
    EXPECT_FALSE(files.isOpen(1));
}

TEST_F(CoordinateLoadingTest, UnixLineEndsLoadTheSameValues) {
    writeCoordinates(records(360, "\n"));
    expectRecords(loadCoordinates(files));
}

TEST_F(CoordinateLoadingTest, RecordsAfterTheThreeHundredSixtiethAreIgnored) {
    // The extra record would fail if it were read, since 40000 does not fit in 16 bits. Loading
    // without an error shows that reading stops after 360 records.
    writeCoordinates(records(360, "\r\n") + "junk,40000,&H10000\r\n" + records(100, "\r\n"));
    expectRecords(loadCoordinates(files));
}

TEST_F(CoordinateLoadingTest, ValuesMayBeLaidOutOverLinesInAnyWay) {
    std::string oneLine;
    for (int i = 0; i < 360; ++i) {
        // Each line break falls in the middle of a record, and the separators are a space, a line
        // end, or a comma with spaces round it. Only the order of the items can tell the loader
        // which column a value belongs to.
        oneLine += std::to_string(i) + " " + std::to_string(1000 + i) + "\r\n" +
                   std::to_string(-i) + " , " + std::to_string(i) + ".5 ";
    }
    writeCoordinates(oneLine);
    expectRecords(loadCoordinates(files));
}

TEST_F(CoordinateLoadingTest, HalvesRoundAwayFromZero) {
    // One special record plus 359 ordinary ones keeps the total at the 360 that a load needs.
    writeCoordinates("12.5,-12.5,0.5,-0.5\r\n" + records(359, "\r\n"));
    const CoordinateSet set = loadCoordinates(files);
    EXPECT_EQ(set.XA[0], 13);
    EXPECT_EQ(set.XB[0], -13);
    EXPECT_EQ(set.YA[0], 1);
    EXPECT_EQ(set.YB[0], -1);
}

TEST_F(CoordinateLoadingTest, ValuesOffTheScreenLoadWithoutComplaint) {
    writeCoordinates("400,-20,32767,-32768\r\n" + records(359, "\r\n"));
    const CoordinateSet set = loadCoordinates(files);
    EXPECT_EQ(set.XA[0], 400);
    EXPECT_EQ(set.XB[0], -20);
    EXPECT_EQ(set.YA[0], 32767);
    EXPECT_EQ(set.YB[0], -32768);
}

TEST_F(CoordinateLoadingTest, HugeFileLoadsFromItsStart) {
    writeCoordinates(records(360, "\r\n"));
    // Stretches the file to 6 GiB, a size that does not fit in 32 bits; the records at its start
    // stay as they were.
    std::filesystem::resize_file(coordinateFileName, std::uintmax_t{6} << 30);
    expectRecords(loadCoordinates(files));
}

TEST_F(CoordinateLoadingTest, NameIsMatchedWithoutRegardToCase) {
    directory.write("STR4.dat", records(360, "\r\n"));
    expectRecords(loadCoordinates(files));
}

TEST_F(CoordinateLoadingTest, MissingFileIsFileNotFound) {
    const RunTimeError error = loadingError();
    EXPECT_EQ(error.code(), errorCode::fileNotFound);
    EXPECT_EQ(error.detail(), "str4.DAT");
}

TEST_F(CoordinateLoadingTest, ShortFileIsInputPastEnd) {
    std::string shortFile = records(360, "\r\n");
    // The cut keeps the last comma, so 1439 items are complete and item 1440 (360 records of 4)
    // has no text before the data ends.
    shortFile.resize(shortFile.rfind(',') + 1);  // the very last value is missing
    writeCoordinates(shortFile);
    const RunTimeError error = loadingError();
    EXPECT_EQ(error.code(), errorCode::inputPastEnd);
    EXPECT_EQ(error.detail(), "str4.DAT, item 1440");
}

TEST_F(CoordinateLoadingTest, ValueBeyondSixteenBitsIsOverflow) {
    // 40000 is above 32767 and stands sixth: four items in the first record, then the second of
    // the next. Items are counted from 1 across lines.
    writeCoordinates("1,2,3,4\r\n5,40000,7,8\r\n" + records(358, "\r\n"));
    const RunTimeError error = loadingError();
    EXPECT_EQ(error.code(), errorCode::overflow);
    EXPECT_EQ(error.detail(), "str4.DAT, item 6");
}

TEST(BundledCoordinatesTest, LoadAndLieOnTheScreen) {
    scratch::WorkingDirectory here(std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data");
    FileTable files;
    const CoordinateSet set = loadCoordinates(files);
    for (int i = 0; i < CoordinateSet::size; ++i) {
        for (const auto x : {set.XA[i], set.XB[i]}) {
            ASSERT_GE(x, 0);
            ASSERT_LE(x, 319);
        }
        for (const auto y : {set.YA[i], set.YB[i]}) {
            ASSERT_GE(y, 0);
            ASSERT_LE(y, 199);
        }
    }
}

}  // namespace

}  // namespace linefigs
