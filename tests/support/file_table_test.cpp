/*
 * Checks how a numbered input file is opened, read as 16-bit integers and closed, and which
 * run-time error each failure raises. The tests write small files into a scratch directory, open
 * them under a file number and compare the values read; failing calls go through a helper that
 * turns the thrown error into a value, so its code and detail can be checked. A failed read must
 * leave the caller's array as it was, and several tests rest on that. The last test leaves files
 * aside and checks how errno values map to error codes.
 */
#include "support/file_table.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "scratch_files.h"
#include "support/run_time_error.h"
#include "support/storage_errors.h"

namespace linefigs {

namespace {

// The error a call raises; fails the test when it raises none.
RunTimeError errorFrom(const std::function<void()>& call) {
    // Only RunTimeError is caught; an exception of another type passes through to the test
    // framework.
    try {
        call();
    } catch (const RunTimeError& error) {
        return error;
    }
    // ADD_FAILURE records the failure without ending the function, so a value must still be
    // returned. Code 0 lets the calling test carry on with its own comparisons.
    ADD_FAILURE() << "no run-time error";
    return {0, ServiceId::None};
}

// GoogleTest builds a new fixture object for each test, so file numbers and files from one test
// are not seen by the next.
class FileTableTest : public ::testing::Test {
  protected:
    // Returns the full path as a string because the tests compare error details with this same
    // text, as in name + ", item 3".
    std::string fixture(std::string_view name, std::string_view bytes) {
        return directory.write(name, bytes).string();
    }
    // The array's size sets how many items are read. When the read throws, nothing is returned, so
    // tests that check the caller's values after a failure call readIntegers directly.
    std::array<std::int16_t, 4> readFour(int fileNumber) {
        std::array<std::int16_t, 4> values{};
        files.readIntegers(fileNumber, values);
        return values;
    }

    // Members are destroyed in reverse order, so the table goes before the directory that holds
    // its files.
    scratch::Directory directory;
    FileTable files;
};

using Four = std::array<std::int16_t, 4>;

TEST_F(FileTableTest, ReadsItemsAsRoundedIntegersInOrder) {
    // Commas, line ends and spaces all separate items. Halves round away from zero: 12.5 gives 13
    // and -2.5 gives -3, while 1.49 gives 1. &HFFFF is taken as a 16-bit pattern and so gives -1.
    const auto name =
        fixture("values.DAT", "1,2,3,4\r\n12.5,-12.5,&HFFFF,1e3\r\n2.5 -2.5 .5 1.49\r\n");
    files.openInput(1, name);
    EXPECT_EQ(readFour(1), (Four{1, 2, 3, 4}));
    EXPECT_EQ(readFour(1), (Four{13, -13, -1, 1000}));
    EXPECT_EQ(readFour(1), (Four{3, -3, 1, 1}));
    files.closeFile(1);
    EXPECT_FALSE(files.isOpen(1));
}

TEST_F(FileTableTest, ItemsThatAreNoNumberReadAsZero) {
    // A leading number counts and the rest of the item is ignored: 12abc gives 12 and 1.2.3 gives
    // 1. 1.5% rounds to 2, and &17 is octal, 8 + 7 = 15. A quoted 5, a lone minus and a minus
    // before &H10 give 0.
    files.openInput(1, fixture("words.DAT", "abc,\"5\",-,12abc,1.2.3,1.5%,&17,-&H10\r\n"));
    std::array<std::int16_t, 8> values{};
    files.readIntegers(1, values);
    EXPECT_EQ(values, (std::array<std::int16_t, 8>{0, 0, 0, 12, 1, 2, 15, 0}));
}

TEST_F(FileTableTest, OverflowingItemLeavesTheValuesUnchanged) {
    struct Case {
        const char* item;
        const char* why;
    };
    // The limits apply after rounding: 32767.5 would become 32768, one too many. &H10000 needs 17
    // bits, whereas &HFFFF still fits.
    const Case cases[] = {{"40000", "beyond 16 bits"},
                          {"32767.5", "rounds past 32767"},
                          {"-32768.5", "rounds past -32768"},
                          {"&H10000", "radix beyond 16 bits"},
                          {"0E39", "exponent above 38"}};
    int number = 1;
    for (const Case& c : cases) {
        // The bad item comes third, after 7 and 8, which are valid. If values were stored as they
        // were read, the first two places would no longer hold -5.
        const auto name = fixture("over" + std::to_string(number) + ".DAT",
                                  std::string("7,8,") + c.item + ",9\r\n");
        files.openInput(number, name);
        Four values{-5, -5, -5, -5};
        const RunTimeError error = errorFrom([&] { files.readIntegers(number, values); });
        EXPECT_EQ(error.code(), errorCode::overflow) << c.why;
        EXPECT_EQ(error.detail(), name + ", item 3") << c.why;
        EXPECT_EQ(values, (Four{-5, -5, -5, -5})) << c.why;
        // Each case leaves its file open, so the next one needs a new number; the file of edge
        // values below gets number 6.
        ++number;
    }
    // The nearest values that still fit: 32767.4 rounds down to 32767 and -32768.4 to -32768.
    // 1E-60 is too small to matter and reads as 0 without an error.
    files.openInput(number, fixture("edges.DAT", "32767.4,-32768.4,0.0E39,1E-60"));
    EXPECT_EQ(readFour(number), (Four{32767, -32768, 0, 0}));
}

TEST_F(FileTableTest, ThreeHundredDigitItemOverflowsOnItsFirstPart) {
    files.openInput(1, fixture("long.DAT", std::string(300, '1') + "\r\n"));
    EXPECT_EQ(errorFrom([&] { readFour(1); }).code(), errorCode::overflow);
}

TEST_F(FileTableTest, RunningOutOfItemsIsInputPastEndEveryTime) {
    const auto name = fixture("short.DAT", "1,2,3\r\n");
    files.openInput(1, name);
    Four values{};
    const RunTimeError first = errorFrom([&] { files.readIntegers(1, values); });
    EXPECT_EQ(first.code(), errorCode::inputPastEnd);
    EXPECT_EQ(first.detail(), name + ", item 4");
    // The three items that were there are not handed over: the array keeps its zeros instead of
    // holding 1, 2, 3, 0.
    EXPECT_EQ(values, (Four{0, 0, 0, 0}));
    EXPECT_TRUE(files.isOpen(1));
    std::array<std::int16_t, 1> one{};
    EXPECT_EQ(errorFrom([&] { files.readIntegers(1, one); }).code(), errorCode::inputPastEnd);
}

TEST_F(FileTableTest, EmptyFileEndsAtTheFirstRead) {
    // Opening an empty file succeeds. The open stands outside errorFrom, so an error raised there
    // would fail the test.
    files.openInput(1, fixture("empty.DAT", ""));
    EXPECT_EQ(errorFrom([&] { readFour(1); }).code(), errorCode::inputPastEnd);
}

TEST_F(FileTableTest, FileLackingItsLastValueIsNotPaddedWithAZero) {
    // The comma after 3 ends that item but does not begin a fourth, empty one.
    files.openInput(1, fixture("lacking.DAT", "1,2,3,"));
    EXPECT_EQ(errorFrom([&] { readFour(1); }).code(), errorCode::inputPastEnd);
}

TEST_F(FileTableTest, ByteTwentySixEndsTheData) {
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, it would be read as \x1a4 and not as byte 26 followed by a 4.
    files.openInput(1, fixture("ctrlz.DAT",
                               "1,2,3\x1a"
                               "4\r\n"));
    EXPECT_EQ(errorFrom([&] { readFour(1); }).code(), errorCode::inputPastEnd);
}

TEST_F(FileTableTest, BadFileNumbers) {
    const auto name = fixture("a.DAT", "1");
    // Valid numbers run from 1 to 127, so 0 and 128 lie just outside. Closing such a number is an
    // error too, unlike closing a valid one that is not open.
    for (int number : {0, -1, 128, 1000}) {
        EXPECT_EQ(errorFrom([&] { files.openInput(number, name); }).code(),
                  errorCode::badFileNumber);
        EXPECT_EQ(errorFrom([&] { readFour(number); }).code(), errorCode::badFileNumber);
        EXPECT_EQ(errorFrom([&] { files.closeFile(number); }).code(), errorCode::badFileNumber);
    }
    // Number 5 is in range but has no file open, and reading from it gives the same error as a
    // number out of range.
    EXPECT_EQ(errorFrom([&] { readFour(5); }).code(), errorCode::badFileNumber);
    files.openInput(127, name);
    EXPECT_TRUE(files.isOpen(127));
}

TEST_F(FileTableTest, OpeningAnOpenNumberFailsAndKeepsTheFile) {
    files.openInput(3, fixture("a.DAT", "1,2,3,4"));
    const auto other = fixture("b.DAT", "5,6,7,8");
    EXPECT_EQ(errorFrom([&] { files.openInput(3, other); }).code(), errorCode::fileAlreadyOpen);
    // The first file is still open and at its first item, so the refused open neither replaced it
    // nor moved its position.
    EXPECT_EQ(readFour(3), (Four{1, 2, 3, 4}));
}

TEST_F(FileTableTest, ClosingFreesTheNumber) {
    const auto name = fixture("a.DAT", "1,2,3,4");
    files.closeFile(9);  // not open: nothing happens
    files.openInput(9, name);
    // The same file may be open under two numbers at once.
    files.openInput(10, name);
    files.closeFile(9);
    EXPECT_EQ(errorFrom([&] { readFour(9); }).code(), errorCode::badFileNumber);
    files.openInput(9, name);
    EXPECT_EQ(readFour(9), (Four{1, 2, 3, 4}));
    files.closeAll();
    EXPECT_FALSE(files.isOpen(9));
    EXPECT_FALSE(files.isOpen(10));
}

TEST_F(FileTableTest, FilesThatCannotBeOpenedAreNotFound) {
    const auto missing = (directory.path() / "missing.DAT").string();
    const RunTimeError error = errorFrom([&] { files.openInput(1, missing); });
    EXPECT_EQ(error.code(), errorCode::fileNotFound);
    EXPECT_EQ(error.message(), "File not found");
    EXPECT_EQ(error.detail(), missing);
    EXPECT_FALSE(files.isOpen(1));

    std::filesystem::create_directory(directory.path() / "folder.DAT");
    fixture("plain.DAT", "1,2,3,4");
    std::filesystem::create_symlink(directory.path() / "gone.DAT", directory.path() / "link.DAT");
    std::filesystem::create_symlink(directory.path() / "loop.DAT", directory.path() / "loop.DAT");
    // In turn: a directory, a path that goes through a plain file, a link whose target does not
    // exist and a link to itself.
    for (const char* name : {"folder.DAT", "plain.DAT/str4.DAT", "link.DAT", "loop.DAT"}) {
        SCOPED_TRACE(name);
        const auto path = (directory.path() / name).string();
        EXPECT_EQ(errorFrom([&] { files.openInput(1, path); }).code(), errorCode::fileNotFound);
    }
    EXPECT_EQ(errorFrom([&] { files.openInput(1, ""); }).code(), errorCode::fileNotFound);
    EXPECT_FALSE(files.isOpen(1));
}

// Root reads any file whatever its permissions, and CI runs as root, so the
// open runs in a child that first drops to an unprivileged user.
TEST_F(FileTableTest, UnreadableFileIsNotFound) {
    namespace fs = std::filesystem;
    const auto name = fixture("locked.DAT", "1,2,3,4");
    fs::permissions(name, fs::perms::none);
    // Only the file itself is closed to others, not the way to it.
    fs::permissions(directory.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    // Each way out has its own exit code, so a failed run shows which step went wrong: 10 for
    // dropping privileges, 11 for still being root, 12 for another error code and 13 for a file
    // that opened.
    const auto openAsUnprivileged = [&] {
        constexpr uid_t nobody = 65534;
        // The user id must go last: once it is given up, the process may no longer change its
        // groups. When the tests do not run as root this is skipped, since a file without
        // permissions is closed to its owner too.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            std::_Exit(10);
        }
        if (geteuid() == 0) std::_Exit(11);
        try {
            files.openInput(1, name);
        } catch (const RunTimeError& error) {
            std::_Exit(error.code() == errorCode::fileNotFound ? 0 : 12);
        }
        std::_Exit(13);  // the file opened after all
    };
    // The lambda runs in a child process, so the change of user does not reach the tests that
    // follow.
    EXPECT_EXIT(openAsUnprivileged(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FileTableTest, NameMatchesWithoutRegardToCase) {
    scratch::WorkingDirectory here(directory.path());
    fixture("STR4.dat", "1,2,3,4");
    files.openInput(1, "str4.DAT");
    EXPECT_EQ(readFour(1), (Four{1, 2, 3, 4}));
}

TEST_F(FileTableTest, ExactNameWinsAndCaseVariantsAreChosenByByteOrder) {
    scratch::WorkingDirectory here(directory.path());
    fixture("Str4.Dat", "2,2,2,2");
    fixture("STR4.DAT", "1,1,1,1");
    fixture("str4.dat", "3,3,3,3");
    fixture("str4.DAT", "4,4,4,4");
    files.openInput(1, "str4.DAT");
    EXPECT_EQ(readFour(1), (Four{4, 4, 4, 4}));
    // No file has exactly this name, so the variants compete. Capitals have lower byte values than
    // small letters, which puts STR4.DAT before Str4.Dat, str4.DAT and str4.dat.
    files.openInput(2, "STR4.dAT");
    EXPECT_EQ(readFour(2), (Four{1, 1, 1, 1}));  // "STR4.DAT" sorts first
}

// The facts say which file was read and why one could not be opened; the
// error itself is "File not found" for all of these, as the rules say.
TEST_F(FileTableTest, TheFactsNameTheFileReadAndWhyOpeningFailed) {
    scratch::WorkingDirectory here(directory.path());
    std::filesystem::create_directory(directory.path() / "folder.DAT");
    fixture("Twice.DAT", "1,2,3,4");
    fixture("TWICE.dat", "1,2,3,4");
    fixture("Once.DAT", "1,2,3,4");
    struct Case {
        const char* name;
        OpenProblem problem;
        const char* nameRead;
        std::vector<std::string> alike;
    };
    // The list of similar names is filled only when several files match without an exact hit; a
    // single match, as for once.dat, leaves it empty.
    const Case cases[] = {
        {"missing.DAT", OpenProblem::Missing, "missing.DAT", {}},
        {"folder.DAT", OpenProblem::Folder, "folder.DAT", {}},
        {"FOLDER.dat", OpenProblem::Folder, "folder.DAT", {}},
        {"twice.dat", OpenProblem::None, "TWICE.dat", {"TWICE.dat", "Twice.DAT"}},
        {"once.dat", OpenProblem::None, "Once.DAT", {}},
        {"Once.DAT", OpenProblem::None, "Once.DAT", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case keeps number 1 free, even after a case that opened its file.
        FileTable table;
        try {
            table.openInput(1, c.name);
            EXPECT_EQ(c.problem, OpenProblem::None);
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.code(), errorCode::fileNotFound);
        }
        // The facts must be there after a failed open as well, since that is where the reason is
        // kept.
        const ReadingFacts* facts = table.readingFacts(1);
        ASSERT_NE(facts, nullptr);
        EXPECT_EQ(facts->openProblem, c.problem);
        EXPECT_EQ(facts->fileName, c.nameRead);
        EXPECT_EQ(facts->namesAlike, c.alike);
    }
}

TEST_F(FileTableTest, NameInAnotherDirectoryMatchesThereToo) {
    std::filesystem::create_directory(directory.path() / "data");
    directory.write("data/Coords.TXT", "5,6,7,8");
    files.openInput(1, (directory.path() / "data" / "coords.txt").string());
    EXPECT_EQ(readFour(1), (Four{5, 6, 7, 8}));
}

TEST_F(FileTableTest, InputOutputErrorWhileReadingIsADiskMediaError) {
    // Reading a process's own memory at offset 0 fails with EIO.
    const auto link = directory.path() / "memory.DAT";
    std::error_code error;
    std::filesystem::create_symlink("/proc/self/mem", link, error);
    if (error || !std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
    // The open must succeed here, so that the error comes from the read.
    files.openInput(1, link.string());
    const RunTimeError failure = errorFrom([&] { readFour(1); });
    EXPECT_EQ(failure.code(), errorCode::diskMediaError);
    EXPECT_EQ(failure.message(), "Disk Media Error");
}

TEST(StorageErrorsTest, DeviceConditionsMapToTheirErrors) {
    EXPECT_EQ(openFailureCode(ENOENT), errorCode::fileNotFound);
    EXPECT_EQ(openFailureCode(EACCES), errorCode::fileNotFound);
    EXPECT_EQ(openFailureCode(EISDIR), errorCode::fileNotFound);
    EXPECT_EQ(openFailureCode(EIO), errorCode::diskMediaError);
    // The comma sits inside the conditional part, so the list stays well formed on systems without
    // ENOMEDIUM.
    for (int notReady : {ENXIO, ENODEV
#ifdef ENOMEDIUM
                         ,
                         ENOMEDIUM
#endif
         }) {
        EXPECT_EQ(openFailureCode(notReady), errorCode::diskNotReady);
        EXPECT_EQ(readFailureCode(notReady), errorCode::diskNotReady);
    }
    EXPECT_EQ(readFailureCode(EIO), errorCode::diskMediaError);
    // A read failure that left no errno value still counts as a media error.
    EXPECT_EQ(readFailureCode(0), errorCode::diskMediaError);
    EXPECT_EQ(messageFor(errorCode::diskNotReady), "Disk not Ready");
}

}  // namespace

}  // namespace linefigs
