/*
 * Turns a GIF file into the full picture visible after each frame, together with the frames'
 * delays and placement and the file's comments. `decodeGif` loads everything through giflib,
 * paints the frames in order onto one running canvas and stores a copy after each, then collects
 * the comments. Failures come back in `valid` and `error`, not as exceptions, so callers should
 * check `valid` first: when a frame cannot be composited, the frames before it are still returned.
 */
#pragma once

// Reads an animated GIF back with giflib and composites its frames as a viewer
// does, so tests can compare what it shows with what the screen showed.

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace linefigs {

// The position and size describe the patch stored in the file, while `canvas` covers the whole
// logical screen and so may hold more than width * height pixels.
struct DecodedFrame {
    int delay = 0;  // centiseconds
    int left = 0, top = 0, width = 0, height = 0;
    int colourCount = 0;
    std::vector<std::uint32_t> canvas;  // 0xRRGGBB after this frame, logical size
};

struct DecodedGif {
    bool valid = false;
    std::string error;
    int width = 0, height = 0;
    std::vector<DecodedFrame> frames;
    std::vector<std::string> comments;  // comment extensions, in file order

    // Delays of 10 and 20 give 30, that is 0.3 seconds; no frames give 0.
    int totalDelay() const {
        int sum = 0;
        for (const DecodedFrame& f : frames)
            sum += f.delay;
        return sum;
    }
};

inline DecodedGif decodeGif(const std::string& path) {
    DecodedGif out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        out.error = GifErrorString(error);
        return out;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The message is copied before the close, which frees `gif`.
        out.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    // The canvas starts black, so pixels that no frame has painted yet read as 0.
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(out.width) * out.height, 0);
    out.valid = true;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        // A frame without a graphics control block keeps these defaults: no delay, no disposal and
        // no transparent index.
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        // Painting over the last canvas is right only for frames that are left in place, so the
        // modes that restore the background or the previous picture are refused. So is a frame
        // reaching past the edge: left 300 plus width 40 does not fit in 320.
        if (map == nullptr || d.Left + d.Width > out.width || d.Top + d.Height > out.height ||
            control.DisposalMode > DISPOSE_DO_NOT) {
            out.valid = false;
            out.error = "frame " + std::to_string(i) + " cannot be composited";
            break;
        }
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // A transparent pixel lets the earlier frame show through.
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                canvas[(d.Top + y) * out.width + d.Left + x] =
                    (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
            }
        }
        out.frames.push_back(
            {control.DelayTime, d.Left, d.Top, d.Width, d.Height, map->ColorCount, canvas});
    }
    // giflib keeps each data block of an extension as a block of its own,
    // the later ones marked as continuations.
    const auto readComments = [&out](const ExtensionBlock* blocks, int count) {
        // Other extensions have continuation blocks too, so one is appended only while a comment
        // is open. A 300-byte comment arrives as blocks of 255 and 45 bytes and becomes one
        // string.
        bool inComment = false;
        for (int b = 0; b < count; ++b) {
            const ExtensionBlock& block = blocks[b];
            // The byte count is passed because a block is not a terminated string.
            const std::string bytes(reinterpret_cast<const char*>(block.Bytes),
                                    static_cast<std::size_t>(block.ByteCount));
            if (block.Function == COMMENT_EXT_FUNC_CODE) {
                out.comments.push_back(bytes);
                inComment = true;
            } else if (block.Function == CONTINUE_EXT_FUNC_CODE && inComment) {
                out.comments.back() += bytes;
            } else {
                inComment = false;
            }
        }
    };
    // giflib keeps extensions with the image they precede and those after the last image with the
    // file, so this order gives file order.
    for (int i = 0; i < gif->ImageCount; ++i)
        readComments(gif->SavedImages[i].ExtensionBlocks, gif->SavedImages[i].ExtensionBlockCount);
    readComments(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    DGifCloseFile(gif, &error);
    return out;
}

}  // namespace linefigs
