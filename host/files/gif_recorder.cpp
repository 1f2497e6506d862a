#include "host/files/gif_recorder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/data_messages/shown_text.h"
#include "host/files/gif_filled_runs.h"
#include "host/files/gif_lzw.h"
#include "host/files/gif_shared_colours.h"
#include "host/files/replacing_file.h"
#include "host/pictures/output_picture.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
constexpr int height = Screen::height;
// A GIF frame delay is a 16-bit count of centiseconds.
constexpr std::int64_t longestDelay = 65535;

// A comment extension holding `text` (none when it is empty), then the
// trailer that ends the file.
std::vector<std::uint8_t> commentExtension(std::string_view text) {
    std::vector<std::uint8_t> out;
    if (!text.empty()) {
        out = {0x21, 0xFE};
        for (std::size_t at = 0; at < text.size(); at += 255) {
            const std::string_view part = text.substr(at, 255);
            out.push_back(static_cast<std::uint8_t>(part.size()));
            out.insert(out.end(), part.begin(), part.end());
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

void putWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// What a pixel of the canvas shows before the first frame: no colour has
// this value, so a fresh canvas differs from every picture.
constexpr std::uint32_t unknownColour = 0xFF000000u;

// The smallest rectangle inside `within` holding every pixel where `a` and
// `b` differ; both are `width` pixels per row.
template <typename Pixel>
PixelRect changedRect(const Pixel* a, const Pixel* b, int width, PixelRect within) {
    int minX = within.x + within.w, maxX = -1, minY = within.y + within.h, maxY = -1;
    for (int y = within.y; y < within.y + within.h; ++y) {
        const Pixel* rowA = a + static_cast<std::size_t>(y) * width;
        const Pixel* rowB = b + static_cast<std::size_t>(y) * width;
        int x = within.x;
        const int end = within.x + within.w;
        while (x < end && rowA[x] == rowB[x])
            ++x;
        if (x == end) continue;
        int last = end - 1;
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

// A picture as the screen showed it: RGBI values at the screen's own width.
struct SourcePicture {
    int width = 0;
    std::vector<std::uint8_t> rgbi;

    friend bool operator==(const SourcePicture&, const SourcePicture&) = default;
};

// The smallest rectangle where two pictures of the same width differ; all of
// `b` when their widths differ.
PixelRect changedSource(const SourcePicture& a, const SourcePicture& b) {
    if (a.width != b.width) return {0, 0, b.width, height};
    return changedRect(a.rgbi.data(), b.rgbi.data(), b.width, {0, 0, b.width, height});
}
}  // namespace

struct GifRecorder::State {
    std::string path;
    int outputScale = 0;
    GifEffort effort = GifEffort::Smallest;
    ReplacingFile file;
    bool open = false;
    bool headerWritten = false;
    OutputSize size;                     // the recording's size, set by its first picture
    std::vector<std::uint32_t> shown;    // what a viewer shows after the frames written
    std::vector<std::uint32_t> target;   // `pending` at the recording's size
    SourcePicture drawn;                 // the picture `target` was made from
    SourcePicture pending;               // the newest picture, not yet written
    std::int64_t pendingDelay = 0;       // 0: nothing pending
    SourcePicture incoming;              // scratch for the picture being added
    std::optional<OutputScaler> scaler;  // for pictures of its source width
    std::vector<std::uint32_t> sourceRgb;
    std::size_t written = 0;       // bytes in the file
    std::vector<GifFrame> frames;  // as written, to write them again at the end
    std::string comment;           // goes in before the trailer

    // The file keeps the system's reason for a failed write.
    void write(const std::vector<std::uint8_t>& bytes) {
        written += bytes.size();
        if (file.write(bytes.data(), bytes.size())) return;
        std::string reason = "cannot write " + shownText(path);
        file.commit(reason);
        throw std::runtime_error(reason);
    }

    void capture(const Screen& screen) {
        std::array<std::uint8_t, 4> rgbi{};
        const int colourCount = screen.mode() == ScreenMode::TwoColour ? 2 : 4;
        for (int c = 0; c < colourCount; ++c) {
            rgbi[c] = rgbiOfColour(screen, static_cast<std::uint8_t>(c));
        }
        incoming.width = screen.width();
        incoming.rgbi.resize(static_cast<std::size_t>(incoming.width) * height);
        const std::uint8_t* pixels = screen.pixels();
        for (std::size_t i = 0; i < incoming.rgbi.size(); ++i) {
            incoming.rgbi[i] = rgbi[pixels[i] & 3];
        }
    }

    // Brings `target` up to `pending` and returns the part of it that may
    // have changed. At the screen's own size a later mode of another width
    // (the 640-pixel end screen) is resampled to the recording's width.
    PixelRect render() {
        const PixelRect changed = changedSource(drawn, pending);
        if (changed.w == 0) return {};
        if (outputScale == 0) {
            if (pending.width == size.w) {
                for (int y = changed.y; y < changed.y + changed.h; ++y) {
                    for (int x = changed.x; x < changed.x + changed.w; ++x) {
                        const std::size_t i = static_cast<std::size_t>(y) * size.w + x;
                        target[i] = rgbOf(pending.rgbi[i]);
                    }
                }
                drawn = pending;
                return changed;
            }
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < size.w; ++x) {
                    const int sx = x * pending.width / size.w;
                    target[static_cast<std::size_t>(y) * size.w + x] =
                        rgbOf(pending.rgbi[static_cast<std::size_t>(y) * pending.width + sx]);
                }
            }
            drawn = pending;
            return {0, 0, size.w, size.h};
        }
        if (!scaler || scaler->sourceWidth() != pending.width)
            scaler.emplace(pending.width, outputScale);
        sourceRgb.resize(pending.rgbi.size());
        for (std::size_t i = 0; i < sourceRgb.size(); ++i) {
            sourceRgb[i] = rgbOf(pending.rgbi[i]);
        }
        drawn = pending;
        return scaler->scale(sourceRgb, changed, target.data());
    }

    void writeHeader() {
        size = outputSize(pending.width, outputScale);
        // No global colour map until finish() knows every frame's colours.
        write(gifHeader(size.w, size.h, {}));
        const std::size_t pixels = static_cast<std::size_t>(size.w) * size.h;
        shown.assign(pixels, unknownColour);
        target.assign(pixels, unknownColour);
        drawn = {};
        headerWritten = true;
    }

    // One image: the rectangle where `target` differs from what is shown, in
    // the colours its changed pixels use, unchanged pixels transparent.
    void writeImage(int delay, PixelRect region) {
        PixelRect rect = changedRect(shown.data(), target.data(), size.w, region);
        if (rect.w == 0) rect = {0, 0, 1, 1};  // only time passes

        // A picture has its four colours, a scaled one also a few dozen
        // mixes of two of them at its block edges; a map holds 256.
        std::vector<std::uint32_t> colours;
        bool keepsPixels = false;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * size.w + x;
                if (target[i] == shown[i]) {
                    keepsPixels = true;
                } else if (std::find(colours.begin(), colours.end(), target[i]) == colours.end()) {
                    colours.push_back(target[i]);
                }
            }
        }
        std::sort(colours.begin(), colours.end());
        const std::size_t room = keepsPixels ? 255 : 256;
        if (colours.size() > room) colours.resize(room);  // beyond any picture this program makes
        const int count = static_cast<int>(colours.size());
        const int transparent = keepsPixels ? count : -1;
        int bits = 1;
        while ((1 << bits) < count + (keepsPixels ? 1 : 0))
            ++bits;
        const auto indexOf = [&](std::uint32_t rgb) {
            const auto at = std::lower_bound(colours.begin(), colours.end(), rgb);
            if (at == colours.end() || *at != rgb) return -1;
            return static_cast<int>(at - colours.begin());
        };

        GifFrame frame;
        // The frame's delay, drawn over what is shown, `transparent` keeping it.
        frame.control = {0x21, 0xF9, 4, static_cast<std::uint8_t>(keepsPixels ? 0x05 : 0x04)};
        putWord(frame.control, delay);
        frame.control.insert(frame.control.end(),
                             {static_cast<std::uint8_t>(keepsPixels ? transparent : 0), 0});
        frame.place.push_back(0x2C);
        putWord(frame.place, rect.x);
        putWord(frame.place, rect.y);
        putWord(frame.place, rect.w);
        putWord(frame.place, rect.h);
        frame.colours = colours;
        frame.mapBits = bits;
        frame.transparent = transparent;

        // An unchanged pixel may be transparent or its own colour, where the
        // map has it. Which compresses better depends on the frame: drawing
        // leaves most of its rectangle as it was, erasing mostly sets what
        // already shows the background. The smallest of these is kept:
        // all transparent, all their own colour, their own colour only in runs
        // between changed pixels of it, or each as suits the codes.
        std::vector<PixelChoice> transparentOnes, ownColours, either, eitherOwnFirst;
        const std::size_t area = static_cast<std::size_t>(rect.w) * rect.h;
        for (auto* pixels : {&transparentOnes, &ownColours, &either, &eitherOwnFirst})
            pixels->reserve(area);
        const auto clear = static_cast<std::uint8_t>(std::max(transparent, 0));
        bool choices = false;  // some unchanged pixel may be written either way
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * size.w + x;
                const int own = indexOf(target[i]);
                if (target[i] != shown[i]) {
                    const auto index = static_cast<std::uint8_t>(own < 0 ? count - 1 : own);
                    for (auto* pixels : {&transparentOnes, &ownColours, &either, &eitherOwnFirst})
                        pixels->push_back({index, index});
                } else {
                    const auto kept = own < 0 ? clear : static_cast<std::uint8_t>(own);
                    choices = choices || kept != clear;
                    transparentOnes.push_back({clear, clear});
                    ownColours.push_back({kept, kept});
                    either.push_back({clear, kept});
                    eitherOwnFirst.push_back({kept, clear});
                }
                shown[i] = target[i];
            }
        }
        const int codeSize = std::max(bits, 2);
        std::vector<std::uint8_t> data = gifImageData(transparentOnes, codeSize);
        if (choices) {
            std::vector<std::uint8_t> other = gifImageData(ownColours, codeSize);
            if (other.size() < data.size()) data.swap(other);
            other = gifImageData(runsFilledBetween(either, clear), codeSize);
            if (other.size() < data.size()) data.swap(other);
            // Ties going to transparent or to the own colour, strings begun
            // in each way (gif_lzw.h): each is the smallest for some frames
            // of real recordings.
            const std::pair<const std::vector<PixelChoice>*, StringStart> ways[] = {
                {&either, StringStart::RepeatPrevious},
                {&either, StringStart::Longer},
                {&either, StringStart::LongerOrSwitch},
                {&either, StringStart::LongerTwoAhead},
                {&eitherOwnFirst, StringStart::RepeatPrevious},
                {&eitherOwnFirst, StringStart::Longer},
                {&eitherOwnFirst, StringStart::LongerOrSwitch},
                {&eitherOwnFirst, StringStart::LongerTwoAhead},
            };
            const std::size_t tried = effort == GifEffort::Quick ? 1 : std::size(ways);
            for (std::size_t way = 0; way < tried; ++way) {
                other = gifImageData(*ways[way].first, codeSize, ways[way].second);
                if (other.size() < data.size()) data.swap(other);
            }
        }
        frame.data = std::move(data);
        write(gifFrameBytes(frame));
        if (file.canStartOver()) frames.push_back(std::move(frame));
    }

    void writePending() {
        if (pendingDelay == 0) return;
        if (!headerWritten) writeHeader();
        std::int64_t left = pendingDelay;
        pendingDelay = 0;
        PixelRect region = render();
        // A picture held longer than one frame can say goes on in empty frames.
        while (left > 0) {
            const std::int64_t delay = std::min(left, longestDelay);
            writeImage(static_cast<int>(delay), region);
            region = {};
            left -= delay;
        }
    }
};

void GifRecorder::setComment(std::string text) {
    state_->comment = std::move(text);
}

GifRecorder::GifRecorder(const std::string& path, int outputScale, GifEffort effort)
    : state_(std::make_unique<State>()) {
    state_->path = path;
    state_->outputScale = outputScale;
    state_->effort = effort;
    std::string reason;
    if (!state_->file.open(path, reason)) throw std::runtime_error(reason);
    state_->open = true;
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
    if (!s.open) return;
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
    std::swap(s.pending, s.incoming);
    s.pendingDelay = delay;
}

void GifRecorder::finish() {
    State& s = *state_;
    if (!s.open) return;
    s.open = false;
    try {
        if (!s.headerWritten && s.pendingDelay == 0) {
            // Nothing but the blank text screen was seen: one black picture
            // keeps the file a GIF every viewer opens.
            s.pending.width = 320;
            s.pending.rgbi.assign(static_cast<std::size_t>(s.pending.width) * height, 0);
            s.pendingDelay = 1;
        }
        s.writePending();
        // A file that can be written again gets one colour map for all its
        // frames where that is smaller; a pipe or device keeps what it has.
        std::vector<std::uint8_t> shared;
        if (!s.frames.empty()) shared = gifWithSharedColours(s.size.w, s.size.h, s.frames);
        const std::vector<std::uint8_t> end = commentExtension(s.comment);
        if (!shared.empty() && shared.size() <= s.written && s.file.startOver()) {
            s.written = 0;
            shared.insert(shared.end() - 1, end.begin(), end.end() - 1);
            s.write(shared);
        } else {
            s.write(end);
        }
    } catch (...) {
        s.file.discard();
        throw;
    }
    // Only a whole file takes the target's name.
    std::string reason;
    if (!s.file.commit(reason)) throw std::runtime_error(reason);
}

}  // namespace linefigs
