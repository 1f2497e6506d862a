/*
 * Turns what a run shows into its files: a recording fed while the run goes on, and still pictures
 * written on demand or at the end. The recording and the stroke recorder are optionals, and an
 * empty one means that work is not wanted or is over. Presents and polls feed the recording until
 * finish() closes it, adding the failures of stills written earlier to its own.
 */
#include "host/frontend/run_pictures.h"

#include <filesystem>

#include "host/files/png.h"
#include "host/frontend/snapshots.h"
#include "host/pictures/svg_file.h"
#include "screen/screen.h"

namespace linefigs {

// The options and the screen are kept by reference, so both must outlive this object.
RunPictures::RunPictures(const HostOptions& options, Screen& screen, bool keepStrokes,
                         GifEffort effort)
    : options_(options), screen_(screen), wantsStrokes_(keepStrokes || !options.svg.empty()) {
    if (!options.record.empty())
        recording_.emplace(options.record, options.recordEvery, options.outputScale, effort);
    // Without a picture of them, keeping strokes would only cost.
    if (wantsStrokes_) strokes_.emplace(screen);
}

void RunPictures::presented(const Screen& screen, Clock::time_point now) {
    if (recording_) recording_->presented(screen, now);
}

void RunPictures::polled(PollPurpose purpose, const Screen& screen) {
    if (recording_) recording_->beforePoll(purpose, screen);
}

// The runner calls this at each figure's start as well as after a skip, so a recorder that exists
// is left alone; replacing it would drop the strokes it holds.
void RunPictures::shownAgain() {
    if (wantsStrokes_ && !strokes_) strokes_.emplace(screen_);
}

std::string RunPictures::screenshot(const std::optional<FigureIdentity>& figure, int scale) {
    return takeScreenshot(options_.startDirectory, screen_, scale, figure).notice;
}

std::string RunPictures::svgPicture(const std::optional<FigureIdentity>& figure) {
    shownAgain();
    return takeSvgPicture(options_.startDirectory, screen_, *strokes_, options_.outputScale, figure)
        .notice;
}

bool RunPictures::finish(const Screen& shown, bool endedNormally,
                         std::optional<Clock::time_point> now, std::vector<std::string>& errors,
                         const std::optional<FigureIdentity>& figure) {
    if (finished_) return true;
    finished_ = true;
    // The caller's list may already hold errors, so success is judged by whether this call
    // lengthened it.
    const std::size_t before = errors.size();
    if (recording_) {
        // The recording names the figure on show at its end.
        if (figure) {
            std::string more;
            // Scale 3 with every 2 gives "--output-scale 3 --record-every 2"; scale 3 with every 1
            // leaves a trailing space, which is cut below.
            if (options_.outputScale > 0)
                more = "--output-scale " + std::to_string(options_.outputScale) + " ";
            if (options_.recordEvery != 1)
                more += "--record-every " + std::to_string(options_.recordEvery);
            if (!more.empty() && more.back() == ' ') more.pop_back();
            recording_->describe(pictureText(
                *figure, "--record", std::filesystem::path(options_.record).filename().string(),
                std::string("linefigs ") + LINEFIGS_VERSION, more));
        }
        // The last picture has been in view until now.
        if (now) recording_->presented(shown, *now);
        if (std::string error; !recording_->finish(shown, error)) errors.push_back(error);
        // From here presented() and polled() do nothing.
        recording_.reset();
    }
    // Stills written early had no way to report, so their failures come out here, even after a
    // normal end.
    errors.insert(errors.end(), stillErrors_.begin(), stillErrors_.end());
    if (!endedNormally && !stillsWritten_) writeStills(figure, errors);
    return errors.size() == before;
}

void RunPictures::writeStills(const std::optional<FigureIdentity>& figure) {
    if (stillsWritten_) return;
    writeStills(figure, stillErrors_);
    // Set even when a write failed, so finish() does not try again.
    stillsWritten_ = true;
}

// The two pictures are independent: a PNG that fails adds its error and the SVG is still tried.
void RunPictures::writeStills(const std::optional<FigureIdentity>& figure,
                              std::vector<std::string>& errors) {
    if (!options_.screenshot.empty()) {
        const auto text =
            pictureTextFor(figure, "--screenshot", options_.screenshot, options_.outputScale);
        std::string error;
        if (!writePng(options_.screenshot, screen_, &error, options_.outputScale,
                      text ? &*text : nullptr))
            errors.push_back(error);
    }
    if (!options_.svg.empty()) {
        // Stopped during a skip: the picture as it stands.
        if (!strokes_) strokes_.emplace(screen_);
        const auto text = pictureTextFor(figure, "--svg", options_.svg, options_.outputScale);
        std::string error;
        if (!writeSvg(options_.svg, screen_, *strokes_, options_.outputScale, &error,
                      text ? &*text : nullptr))
            errors.push_back(error);
    }
}

}  // namespace linefigs
