// What a run started in the source tree writes there (`make run` starts it at
// the top) is ignored by git, so a screenshot taken while trying the program
// never shows up as a change to commit; the sources stay tracked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files/replacing_file.h"
#include "host/pictures/screenshot_name.h"

namespace linefigs {

namespace {

bool gitRuns(const std::string& arguments) {
    const std::string command =
        "git -C '" LINEFIGS_SOURCE_DIR "' " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// --no-index: the name is matched against .gitignore alone, as a new file
// of that name would be.
bool ignoredAtTheTop(const std::string& name) {
    return gitRuns("check-ignore -q --no-index '" + name + "'");
}

// The hidden name a screenshot has while it is being written.
std::string partialNameOf(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("linefigs-tree-outputs-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ReplacingFile file;
    std::string error;
    std::string partial;
    if (file.open((folder / target).string(), error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            partial = entry.path().filename().string();
        }
        file.discard();
    }
    std::filesystem::remove_all(folder);
    return partial;
}

TEST(TreeOutputs, ScreenshotsFiguresAndHalfWrittenFilesAreIgnoredAndSourcesAreNot) {
    if (!gitRuns("rev-parse --git-dir")) GTEST_SKIP() << "the source tree is not a git work tree";
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 24;
    when.tm_hour = 23;
    when.tm_min = 5;
    when.tm_sec = 9;
    const std::string partial = partialNameOf(screenshotName(when));
    ASSERT_FALSE(partial.empty()) << "no partial file was made";

    const std::vector<std::string> written = {screenshotName(when), screenshotName(when, 3),
                                              screenshotName(when, 1, ".svg"), partial};
    for (const std::string& name : written)
        EXPECT_TRUE(ignoredAtTheTop(name)) << name;
    for (const char* name : {"host/main.cpp", "data/str4.DAT", "docs/linefigs.png", "linefigs.png",
                             "CMakeLists.txt"}) {
        EXPECT_FALSE(ignoredAtTheTop(name)) << name;
    }
}

}  // namespace

}  // namespace linefigs
