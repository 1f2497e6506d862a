/*
 * Saves the screen as a PNG or an SVG and reports the outcome twice, on standard error and as a
 * notice handed back to the caller. Both entry points take the same path: pick a name from the
 * clock, make the figure's text with that name in it, write the file, and let told word the
 * result. Nothing is kept between calls.
 */
#include "host/frontend/snapshots.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "host/data_messages/shown_text.h"
#include "host/files/png.h"
#include "host/pictures/screenshot_name.h"
#include "host/pictures/svg_file.h"
#include "host/system/local_time.h"
#include "support/path_text.h"

namespace linefigs {

namespace {
// A name of the time now in `folder`; a second picture within the same
// second never replaces the first.
std::filesystem::path freshName(const std::filesystem::path& folder, const std::string& extension) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = localCalendarTime(now);
    std::filesystem::path name = folder / screenshotName(local, 1, extension);
    std::error_code ignored;
    // The number rises from 1 while the name is taken, up to 99. Given an error code, exists
    // returns false instead of throwing, so a folder that cannot be examined ends the search and
    // the write is still tried.
    for (int attempt = 2; std::filesystem::exists(name, ignored) && attempt < 100; ++attempt) {
        name = folder / screenshotName(local, attempt, extension);
    }
    return name;
}

// The folder as a title shows it: the home folder as "~", as shells show it.
std::string folderWords(const std::filesystem::path& folder) {
    std::string text = textOfPath(folder);
    const char* home = std::getenv("HOME");
    // An empty HOME is a prefix of every path: without this check /tmp would come out as ~/tmp.
    if (home == nullptr || *home == '\0') return text;
    const std::string homeText(home);
    if (text == homeText) return "~";
    // The slash keeps neighbours apart: with HOME=/home/me, /home/me/pics becomes ~/pics, while
    // /home/me2 stays whole.
    if (text.starts_with(homeText) && text.size() > homeText.size() &&
        text[homeText.size()] == '/') {
        return "~" + text.substr(homeText.size());
    }
    return text;
}

ScreenshotResult told(bool written, const std::filesystem::path& name, const std::string& what,
                      const std::string& error) {
    if (written) {
        std::cerr << "linefigs: " << what << " written to " << shownText(textOfPath(name)) << '\n';
        // A launcher's user never sees standard error: the title says where it went.
        return {true,
                "saved " + textOfPath(name.filename()) + " in " + folderWords(name.parent_path())};
    }
    std::string failure = "no " + what + ": " + error;
    std::cerr << "linefigs: " << failure << '\n';
    return {false, failure};
}
}  // namespace

ScreenshotResult takeScreenshot(const std::filesystem::path& folder, const Screen& screen,
                                int outputScale, const std::optional<FigureIdentity>& figure) {
    const std::filesystem::path name = freshName(folder, ".png");
    const auto text = pictureTextFor(figure, "--screenshot", textOfPath(name), outputScale);
    std::string error;
    // The pointer leads into the local text, which outlives the call; nullptr means there is none
    // to put in.
    const bool written =
        writePng(textOfPath(name), screen, &error, outputScale, text ? &*text : nullptr);
    return told(written, name, "screenshot", error);
}

ScreenshotResult takeSvgPicture(const std::filesystem::path& folder, const Screen& screen,
                                const StrokeRecorder& strokes, int outputScale,
                                const std::optional<FigureIdentity>& figure) {
    const std::filesystem::path name = freshName(folder, ".svg");
    const auto text = pictureTextFor(figure, "--svg", textOfPath(name), outputScale);
    std::string error;
    const bool written =
        writeSvg(textOfPath(name), screen, strokes, outputScale, &error, text ? &*text : nullptr);
    return told(written, name, "SVG", error);
}

}  // namespace linefigs
