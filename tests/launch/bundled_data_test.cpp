/*
 * Checks which data folder bundledDataFolderFor names for a given program path. Each test gets its
 * own scratch tree, with a build folder, a source data folder and a movable install prefix, and a
 * DataPlaces that describes them. The folders are made before each test and removed after it.
 */
#include "host/launch/bundled_data.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace linefigs {

namespace fs = std::filesystem;

namespace {

// A scratch tree with a build folder and an install prefix in it.
class BundledData : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("linefigs-bundled-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        for (const char* folder : {"tree/build", "tree/data", "moved/bin", "moved/share/linefigs"})
            fs::create_directories(root / folder);
        // This file marks the folder as holding data; a test below removes it to get the fallback.
        std::ofstream(root / "moved/share/linefigs/str4.DAT") << "1,2,3,4\r\n";
        // The third place is relative to the program's own folder: from moved/bin it leads to
        // moved/share/linefigs.
        places = {root / "tree/build", root / "tree/data", "../share/linefigs",
                  "/usr/local/share/linefigs"};
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    DataPlaces places;
};

TEST_F(BundledData, TheBuildTreesProgramPointsToTheSourceTreesData) {
    EXPECT_EQ(bundledDataFolderFor(root / "tree/build/linefigs", places), root / "tree/data");
    // Reached another way, it is still the build tree's program.
    fs::create_directory_symlink(root / "tree", root / "link");
    EXPECT_EQ(bundledDataFolderFor(root / "link/build/linefigs", places), root / "tree/data");
}

TEST_F(BundledData, AnInstalledProgramPointsToTheDataBesideItEvenWhenMoved) {
    EXPECT_EQ(bundledDataFolderFor(root / "moved/bin/linefigs", places),
              root / "moved/share/linefigs");
}

TEST_F(BundledData, WithoutDataBesideItTheConfiguredFolderIsNamed) {
    fs::remove(root / "moved/share/linefigs/str4.DAT");
    EXPECT_EQ(bundledDataFolderFor(root / "moved/bin/linefigs", places),
              "/usr/local/share/linefigs");
    EXPECT_EQ(bundledDataFolderFor(root / "elsewhere/linefigs", places),
              "/usr/local/share/linefigs");
    // An empty program path has no folder beside it, so the configured one is named.
    EXPECT_EQ(bundledDataFolderFor("", places), "/usr/local/share/linefigs");
}

}  // namespace

}  // namespace linefigs
