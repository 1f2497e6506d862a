#include "host/frontend/run_pictures.h"

#include "host/files/png.h"
#include "host/frontend/snapshots.h"
#include "host/pictures/svg_file.h"
#include "screen/screen.h"

namespace linefigs {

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

void RunPictures::shownAgain() {
    if (wantsStrokes_ && !strokes_) strokes_.emplace(screen_);
}

std::string RunPictures::screenshot() {
    return takeScreenshot(options_.startDirectory, screen_, options_.outputScale).notice;
}

std::string RunPictures::svgPicture() {
    shownAgain();
    return takeSvgPicture(options_.startDirectory, screen_, *strokes_, options_.outputScale).notice;
}

bool RunPictures::finish(const Screen& shown, bool endedNormally,
                         std::optional<Clock::time_point> now, std::vector<std::string>& errors) {
    if (finished_) return true;
    finished_ = true;
    const std::size_t before = errors.size();
    if (recording_) {
        // The last picture has been in view until now.
        if (now) recording_->presented(shown, *now);
        if (std::string error; !recording_->finish(shown, error)) errors.push_back(error);
        recording_.reset();
    }
    if (endedNormally) return errors.size() == before;
    if (!options_.screenshot.empty()) {
        std::string error;
        if (!writePng(options_.screenshot, screen_, &error, options_.outputScale))
            errors.push_back(error);
    }
    if (!options_.svg.empty()) {
        // Stopped during a skip: the picture as it stands.
        if (!strokes_) strokes_.emplace(screen_);
        std::string error;
        if (!writeSvg(options_.svg, screen_, *strokes_, options_.outputScale, &error))
            errors.push_back(error);
    }
    return errors.size() == before;
}

}  // namespace linefigs
