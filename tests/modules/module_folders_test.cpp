#include <gtest/gtest.h>
#include <ostream>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "host/modules/backend_modules.h"

namespace linefigs {

namespace {
namespace fs = std::filesystem;

struct FolderCase {
    const char* name;
    const char* program;  // the program's folder, under a scratch root
    const char* build;    // the build tree's folder, under the same root
    std::vector<std::string> expected;
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class ModuleFolders : public testing::TestWithParam<FolderCase> {};

// Folders are compared as they are on the disk, so each case makes its own.
TEST_P(ModuleFolders, ComeOnlyFromWhereTheProgramIs) {
    const FolderCase& c = GetParam();
    const fs::path root =
        fs::temp_directory_path() /
        ("linefigs-module-folders-" + std::to_string(getpid()) + "-" + std::string(c.name));
    fs::remove_all(root);
    fs::create_directories(root / "tree/build");
    fs::create_directories(root / "prefix/bin");
    fs::create_directory_symlink(root / "tree/build", root / "link-to-build");

    std::vector<std::string> folders;
    for (const fs::path& folder :
         moduleFolders(root / c.program, root / c.build, "../lib/linefigs")) {
        folders.push_back(folder.lexically_relative(root).string());
    }
    EXPECT_EQ(folders, c.expected);
    fs::remove_all(root);
}

const FolderCase folderCases[] = {
    // Never an installed module for the build tree's program, nor one of the
    // source tree that ../lib/linefigs from the build folder would name.
    {"BuildTreeOnlyBesideItself", "tree/build", "tree/build", {"tree/build"}},
    {"BuildTreeReachedByALink", "link-to-build", "tree/build", {"link-to-build"}},
    // An install, wherever it was moved: beside the program, then its lib folder.
    {"InstallBesideThenItsLibFolder",
     "prefix/bin",
     "tree/build",
     {"prefix/bin", "prefix/lib/linefigs"}},
    {"BuildTreeGoneCountsAsInstalled",
     "prefix/bin",
     "tree/gone",
     {"prefix/bin", "prefix/lib/linefigs"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ModuleFolders, testing::ValuesIn(folderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             return std::string(info.param.name);
                         });
}  // namespace

}  // namespace linefigs
