#include "host/launch/data_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/options/options.h"
#include "tests/support/scratch_files.h"

namespace linefigs {

namespace {

namespace fs = std::filesystem;

// The choice is made in the folder the run reads from; `bundled` is the
// folder of the data that came with the program.
TEST(DataChoice, NamedFilesAreTakenAsTheyAreAndTheBundledOneOnlyWhenNoneIsHere) {
    scratch::Directory tree;
    const fs::path bundled = tree.path() / "share";
    fs::create_directories(bundled);
    tree.write("share/str4.DAT", "1,2,3,4\r\n");
    fs::create_directories(tree.path() / "here");
    fs::create_directories(tree.path() / "lower");
    tree.write("lower/str4.dat", "1,2,3,4\r\n");
    const std::string bundledFile = (bundled / "str4.DAT").string();

    struct Case {
        const char* what;
        const char* folder;
        std::string directory;  // -C
        std::string dataFile;   // --data
        fs::path bundledFolder;
        DataChoice expected;
    };
    const Case cases[] = {
        {"nothing here: the bundled file, told",
         "here",
         "",
         "",
         bundled,
         {bundledFile,
          "no str4.DAT in this folder; reading the one that came with linefigs, " + bundledFile}},
        {"a str4.DAT in another letter case is one here", "lower", "", "", bundled, {}},
        {"-C names its folder's str4.DAT, missing or not", "here", "here", "", bundled, {}},
        {"--data is that file, existing or not",
         "here",
         "",
         "/no/such.DAT",
         bundled,
         {"/no/such.DAT", ""}},
        {"--data wins over -C", "here", "here", "/no/such.DAT", bundled, {"/no/such.DAT", ""}},
        {"no bundled data either: the missing file is reported",
         "here",
         "",
         "",
         tree.path() / "gone",
         {}},
        {"no bundled folder known", "here", "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch::WorkingDirectory in(tree.path() / c.folder);
        HostOptions options;
        options.directory = c.directory;
        options.dataFile = c.dataFile;
        const DataChoice choice = chooseDataFile(options, c.bundledFolder);
        EXPECT_EQ(choice.file, c.expected.file);
        EXPECT_EQ(choice.notice, c.expected.notice);
    }
}

}  // namespace

}  // namespace linefigs
