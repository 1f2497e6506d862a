/*
 * Checks on real files that ReplacingFile changes its target only at commit. Each test works in a
 * scratch folder of its own and goes through open, write and then commit, or stops short of it.
 * The outcome is judged from outside the class, by reading the target's bytes and listing the
 * folder, so a leftover partial file shows up as an extra name.
 */
#include "host/files/replacing_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/path_text.h"
#include "tests/support/scratch_files.h"

namespace linefigs {

namespace {
namespace fs = std::filesystem;

// Binary mode matters: text mode on Windows would turn \r\n into \n and stop at \x1a, hiding
// differences the tests look for.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory order is unspecified, so comparing the result with a list is sound only where one name
// is expected.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(textOfPath(entry.path().filename()));
    }
    return names;
}

// The target as a user would type it on this system: the system's own
// separator (a backslash on Windows) before the name.
std::string targetIn(const scratch::Directory& folder, const std::string& name) {
    return textOfPath((folder.path() / pathFromText(name)).make_preferred());
}

bool write(ReplacingFile& file, const std::string& bytes) {
    return file.write(bytes.data(), bytes.size());
}

// One row of the table: the target's name and what it holds before the run.
struct Target {
    // Also used as the test's name suffix, so it has to be unique and made of letters and digits.
    const char* what;
    const char* name;
    const char* before;  // nullptr: no file there yet
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Target.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.what;
}

class ReplacingFileTargets : public testing::TestWithParam<Target> {};

TEST_P(ReplacingFileTargets, TheCommittedFileHoldsExactlyTheNewBytesAndNothingElseIsLeft) {
    const Target& target = GetParam();
    scratch::Directory folder;
    const std::string path = targetIn(folder, target.name);
    if (target.before != nullptr) {
        // The temporary stream closes at the end of this statement, so the old bytes are on disk
        // before open() runs.
        std::ofstream(pathFromText(path), std::ios::binary) << target.before;
    }

    ReplacingFile file;
    std::string error;
    ASSERT_TRUE(file.open(path, error)) << error;
    // While it is written, the target keeps what it had, and the new bytes
    // are in one file beside it.
    ASSERT_TRUE(write(file, "new\r\nbytes\x1a"));
    // An existing target plus the partial file makes two names; with no target yet, the partial
    // file stands alone.
    EXPECT_EQ(namesIn(folder.path()).size(), target.before != nullptr ? 2U : 1U);
    if (target.before != nullptr) {
        EXPECT_EQ(contentsOf(pathFromText(path)), target.before);
    }
    ASSERT_TRUE(file.commit(error)) << error;

    EXPECT_EQ(contentsOf(pathFromText(path)), "new\r\nbytes\x1a");
    // The ReplacingFile is still alive here, so commit() itself, not the destructor, must have
    // cleared the partial file away.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{target.name});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacingFileTargets,
    testing::Values(Target{"new", "picture.png", nullptr},
                    // std::rename refuses to replace a file on Windows.
                    Target{"existing", "picture.png", "an older, longer picture"},
                    Target{"nonAscii",
                           "\xc3\xa9t\xc3\xa9 \xd0\xbb\xd0\xb8\xd0\xbd\xd0\xb8\xd0\xb8.svg", "old"},
                    Target{"spaces", "a picture with spaces.gif", "old"}),
    [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.what); });

TEST(ReplacingFile, AFileNeverCommittedLeavesTheTargetAsItWas) {
    scratch::Directory folder;
    const std::string path = targetIn(folder, "kept.png");
    std::ofstream(pathFromText(path), std::ios::binary) << "the old picture";
    {
        // The block ends without a commit, so the destructor has to drop the half-written bytes
        // before the folder is checked.
        ReplacingFile file;
        std::string error;
        ASSERT_TRUE(file.open(path, error)) << error;
        ASSERT_TRUE(write(file, "half a pic"));
    }
    EXPECT_EQ(contentsOf(pathFromText(path)), "the old picture");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"kept.png"});
}

TEST(ReplacingFile, StartingOverKeepsOnlyTheLastBytes) {
    scratch::Directory folder;
    const std::string path = targetIn(folder, "again.gif");
    ReplacingFile file;
    std::string error;
    ASSERT_TRUE(file.open(path, error)) << error;
    ASSERT_TRUE(write(file, "a first, longer attempt"));
    ASSERT_TRUE(file.canStartOver());
    ASSERT_TRUE(file.startOver());
    // Shorter than the first attempt on purpose: 6 bytes over 23 would leave a tail of 17 if
    // starting over only went back to the beginning without cutting the file.
    ASSERT_TRUE(write(file, "second"));
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(contentsOf(pathFromText(path)), "second");
}

// Each failure names the target as it was given and leaves nothing behind.
TEST(ReplacingFile, ATargetThatCannotBeWrittenFailsWithItsName) {
    scratch::Directory folder;
    fs::create_directory(folder.path() / "a folder");
    // Two ways to fail: the target is itself a folder, or its parent folder does not exist.
    for (const std::string& name : {std::string("a folder"), std::string("missing/picture.png")}) {
        const std::string path = targetIn(folder, name);
        ReplacingFile file;
        std::string error;
        EXPECT_FALSE(file.open(path, error)) << name;
        // rfind with position 0 matches only at the start, so this is a prefix test; the system's
        // reason after the colon is left open.
        EXPECT_EQ(error.rfind("cannot write " + path + ": ", 0), 0U) << error;
        EXPECT_FALSE(file.isOpen());
    }
    // The missing parent must not have been created, and the next check looks inside the existing
    // folder for a stray partial file.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a folder"});
    EXPECT_TRUE(fs::is_empty(folder.path() / "a folder"));
}

}  // namespace

}  // namespace linefigs
