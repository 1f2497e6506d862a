#include "host/files/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/files/replacing_file.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
constexpr int height = Screen::height;
// A GIF frame delay is a 16-bit count of centiseconds.
constexpr std::int64_t longestDelay = 65535;
// No RGBI colour has this value, so a fresh canvas differs from every picture.
constexpr std::uint8_t unknownColour = 0xFF;

// giflib's own file opening makes files only their owner may read and writes
// straight under the target's name; a recording is for sharing and must not
// destroy an older one, so the bytes go through a file opened here.
int writeToFile(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* file = static_cast<ReplacingFile*>(gif->UserData);
    return file->write(bytes, static_cast<std::size_t>(length)) ? length : 0;
}

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width == 0; }
};

// The smallest rectangle holding every pixel where `a` and `b` differ.
Rect changedRect(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                 int width) {
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* rowA = a.data() + y * width;
        const std::uint8_t* rowB = b.data() + y * width;
        int x = 0;
        while (x < width && rowA[x] == rowB[x])
            ++x;
        if (x == width) continue;
        int last = width - 1;
        while (rowA[last] == rowB[last])
            --last;
        minX = std::min(minX, x);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}
}  // namespace

struct GifRecorder::State {
    std::string path;
    ReplacingFile file;
    GifFileType* gif = nullptr;
    bool headerWritten = false;
    int width = 0;                       // the recording's width, set by its first picture
    std::vector<std::uint8_t> shown;     // RGBI a viewer shows after the frames written
    std::vector<std::uint8_t> pending;   // the newest picture, not yet written
    std::int64_t pendingDelay = 0;       // 0: nothing pending
    std::vector<std::uint8_t> incoming;  // scratch for the picture being added

    // A failed write is told by the system's reason, which the file keeps.
    void check(int result, const char* what) {
        if (result == GIF_OK) return;
        std::string reason;
        if (file.writeFailed() && !file.commit(reason)) throw std::runtime_error(reason);
        throw std::runtime_error("cannot write " + path + " (" + what +
                                 "): " + GifErrorString(gif->Error));
    }

    // The screen as RGBI values, at the recording's width: a later mode of
    // another width (the 640-pixel end screen) is resampled to it.
    void capture(const Screen& screen) {
        const int sourceWidth = screen.width();
        if (width == 0) width = sourceWidth;
        std::array<std::uint8_t, 4> rgbi{};
        const int colourCount = screen.mode() == ScreenMode::TwoColour ? 2 : 4;
        for (int c = 0; c < colourCount; ++c) {
            rgbi[c] = rgbiOfColour(screen, static_cast<std::uint8_t>(c));
        }
        incoming.resize(static_cast<std::size_t>(width) * height);
        const std::uint8_t* pixels = screen.pixels();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int sx = sourceWidth == width ? x : x * sourceWidth / width;
                incoming[y * width + x] = rgbi[pixels[y * sourceWidth + sx] & 3];
            }
        }
    }

    void writeHeader() {
        EGifSetGifVersion(gif, true);
        check(EGifPutScreenDesc(gif, width, height, 8, 0, nullptr), "screen");
        // Loop for ever, as a figure display does.
        static const char application[] = "NETSCAPE2.0";
        GifByteType loop[3] = {1, 0, 0};
        check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop");
        check(EGifPutExtensionBlock(gif, 11, application), "loop");
        check(EGifPutExtensionBlock(gif, 3, loop), "loop");
        check(EGifPutExtensionTrailer(gif), "loop");
        shown.assign(static_cast<std::size_t>(width) * height, unknownColour);
        headerWritten = true;
    }

    // One image: the rectangle where `pending` differs from what is shown, in
    // the colours its changed pixels use, unchanged pixels transparent.
    void writeImage(int delay) {
        Rect rect = changedRect(shown, pending, width);
        if (rect.empty()) rect = {0, 0, 1, 1};  // only time passes

        std::array<bool, 16> used{};
        bool keepsPixels = false;
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            for (int x = rect.left; x < rect.left + rect.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (pending[i] == shown[i]) {
                    keepsPixels = true;
                } else {
                    used[pending[i]] = true;
                }
            }
        }
        std::array<GifPixelType, 16> indexOf{};
        std::array<GifColorType, 32> colours{};
        int count = 0;
        for (int c = 0; c < 16; ++c) {
            if (!used[c]) continue;
            indexOf[c] = static_cast<GifPixelType>(count);
            const std::uint32_t rgb = rgbOf(static_cast<std::uint8_t>(c));
            colours[count++] = {static_cast<GifByteType>(rgb >> 16),
                                static_cast<GifByteType>(rgb >> 8), static_cast<GifByteType>(rgb)};
        }
        const int transparent = keepsPixels ? count++ : NO_TRANSPARENT_COLOR;
        int mapSize = 2;
        while (mapSize < count)
            mapSize *= 2;

        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delay;
        control.TransparentColor = transparent;
        GifByteType extension[4];
        const auto length = EGifGCBToExtension(&control, extension);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
              "frame delay");

        ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
        if (map == nullptr) throw std::runtime_error("cannot write " + path + ": out of memory");
        const int placed =
            EGifPutImageDesc(gif, rect.left, rect.top, rect.width, rect.height, false, map);
        GifFreeMapObject(map);
        check(placed, "frame");

        std::vector<GifPixelType> line(rect.width);
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + rect.left + x;
                line[x] = pending[i] == shown[i] ? static_cast<GifPixelType>(transparent)
                                                 : indexOf[pending[i]];
                shown[i] = pending[i];
            }
            check(EGifPutLine(gif, line.data(), rect.width), "frame");
        }
    }

    void writePending() {
        if (pendingDelay == 0) return;
        if (!headerWritten) writeHeader();
        std::int64_t left = pendingDelay;
        pendingDelay = 0;
        // A picture held longer than one frame can say goes on in empty frames.
        while (left > 0) {
            const std::int64_t delay = std::min(left, longestDelay);
            writeImage(static_cast<int>(delay));
            left -= delay;
        }
    }
};

GifRecorder::GifRecorder(const std::string& path) : state_(std::make_unique<State>()) {
    state_->path = path;
    std::string reason;
    if (!state_->file.open(path, reason)) throw std::runtime_error(reason);
    int error = 0;
    state_->gif = EGifOpen(&state_->file, writeToFile, &error);
    if (state_->gif == nullptr) {
        state_->file.discard();
        throw std::runtime_error("cannot write " + path + ": " + GifErrorString(error));
    }
}

GifRecorder::~GifRecorder() {
    try {
        finish();
    } catch (const std::exception&) {
        // A destructor cannot report; finish() called directly does.
    }
}

void GifRecorder::addFrame(const Screen& screen, int delayCentiseconds) {
    State& s = *state_;
    if (s.gif == nullptr) return;
    const std::int64_t delay = std::max(delayCentiseconds, 1);
    // The text mode has no picture of its own: the last one stays in view.
    if (screen.mode() == ScreenMode::Text) {
        if (s.pendingDelay > 0) s.pendingDelay += delay;
        return;
    }
    s.capture(screen);
    if (s.pendingDelay > 0 && s.incoming == s.pending) {
        s.pendingDelay += delay;
        return;
    }
    s.writePending();
    s.pending.swap(s.incoming);
    s.pendingDelay = delay;
}

void GifRecorder::finish() {
    State& s = *state_;
    if (s.gif == nullptr) return;
    GifFileType* gif = s.gif;
    try {
        if (!s.headerWritten && s.pendingDelay == 0) {
            // Nothing but the blank text screen was seen: one black picture
            // keeps the file a GIF every viewer opens.
            s.width = 320;
            s.pending.assign(static_cast<std::size_t>(s.width) * height, 0);
            s.pendingDelay = 1;
        }
        s.writePending();
    } catch (...) {
        s.gif = nullptr;
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        s.file.discard();
        throw;
    }
    s.gif = nullptr;
    int error = 0;
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        std::string reason = "cannot write " + s.path + ": " + GifErrorString(error);
        // A failed write: committing fails too, with the system's reason.
        if (s.file.writeFailed()) s.file.commit(reason);
        s.file.discard();
        throw std::runtime_error(reason);
    }
    // Only a whole file takes the target's name.
    std::string reason;
    if (!s.file.commit(reason)) throw std::runtime_error(reason);
}

}  // namespace linefigs
