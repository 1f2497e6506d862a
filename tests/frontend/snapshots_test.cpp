/*
 * Takes screenshots of a drawn screen into a scratch folder and checks the file, the notice and
 * what was already there. SetUp() makes the folder and draws on screen_; a test then calls
 * takeScreenshot() and compares its result with what shots() and contents() find on disk.
 * TearDown() removes the folder with whatever is left in it. HomeFolder guards the process-wide
 * HOME variable, which changes how a notice spells the folder.
 */
#include "host/frontend/snapshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "tests/common/png_image.h"

namespace linefigs {

namespace {

namespace fs = std::filesystem;

class Snapshots : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() writes the chosen name over the six X's, so it needs a string it may change;
        // dir_ is taken only after that.
        std::string pattern = (fs::temp_directory_path() / "linefigs-shot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        screen_.setMode(1, 0);
        screen_.setColours(1, 0);
        screen_.lineTo(319, 199, 3);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The search goes into subfolders too, and its order is unspecified, so shots()[0] names a
    // certain file only while there is just one shot.
    std::vector<fs::path> shots() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            if (entry.path().filename().string().rfind("linefigs-", 0) == 0) found.push_back(entry);
        }
        return found;
    }
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    Screen screen_;
};

// HOME as a test sets it, put back afterwards.
class HomeFolder {
  public:
    HomeFolder() {
        // The value is copied because a later setenv() may invalidate getenv()'s pointer. No value
        // means HOME was unset, which is not the same as empty.
        if (const char* home = std::getenv("HOME")) before_ = home;
    }
    ~HomeFolder() {
        if (before_) {
            setenv("HOME", before_->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

  private:
    std::optional<std::string> before_;
};

TEST_F(Snapshots, WritesThePictureAndNeverReplacesAnEarlierShot) {
    HomeFolder home;
    unsetenv("HOME");
    const ScreenshotResult saved = takeScreenshot(dir_, screen_);
    EXPECT_TRUE(saved.written);
    ASSERT_EQ(shots().size(), 1u);
    const fs::path first = shots()[0];
    // The title names the file and its folder, where the program started.
    EXPECT_EQ(saved.notice, "saved " + first.filename().string() + " in " + dir_.string());
    const std::string firstBytes = contents(first);
    const auto image = readPng(first.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 200);

    // Other colours change the picture, so a second shot written over the first would show in its
    // bytes.
    screen_.setColours(4, 1);
    const ScreenshotResult second = takeScreenshot(dir_, screen_);
    EXPECT_TRUE(second.written);
    EXPECT_EQ(shots().size(), 2u);
    EXPECT_NE(second.notice, saved.notice);
    EXPECT_EQ(contents(first), firstBytes);

    // Under the home folder, the folder is told from "~" on.
    setenv("HOME", dir_.parent_path().c_str(), 1);
    const ScreenshotResult third = takeScreenshot(dir_, screen_);
    EXPECT_TRUE(third.notice.ends_with(" in ~/" + dir_.filename().string())) << third.notice;
}

// What F12 meets when it cannot write: the reason comes back for the window's
// title, names the file, and nothing is left where the shot would have gone.
TEST_F(Snapshots, AFailureIsToldAndLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        fs::path folder;
        bool textMode;
    };
    std::ofstream(dir_ / "a-file") << "older";
    const Case cases[] = {
        {"the folder is gone", dir_ / "gone", false},
        {"a file stands where the folder was", dir_ / "a-file", false},
        {"the text mode has no picture", dir_, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        // A Screen left as constructed stands for the text mode; the other cases copy the drawn
        // one.
        if (!c.textMode) screen = screen_;
        const ScreenshotResult result = takeScreenshot(c.folder, screen);
        EXPECT_FALSE(result.written);
        const std::string& failure = result.notice;
        EXPECT_EQ(failure.rfind("no screenshot: ", 0), 0u) << failure;
        if (!c.textMode) {
            EXPECT_NE(failure.find(c.folder.string()), std::string::npos) << failure;
        }
        EXPECT_TRUE(shots().empty());
        EXPECT_EQ(contents(dir_ / "a-file"), "older");
    }
}

}  // namespace

}  // namespace linefigs
