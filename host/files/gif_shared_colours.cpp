/*
 * Builds a whole GIF from recorded frames, deciding which colours go into one map for the file and
 * which frames keep their own. gifWithSharedColours() lists the colours in three orders, uses
 * fits() to count the map bytes for each order and size tried, and takes the cheapest. It then
 * writes the frames in the order given: relabelled() patches the compressed data of a frame that
 * fits, while a frame that fits only with wider codes is decoded and compressed again if that
 * comes out smaller. The remaining frames go through gifFrameBytes() with their own maps.
 */
#include "host/files/gif_shared_colours.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>

#include "host/files/gif_lzw.h"

namespace linefigs {

namespace {
void putColour(std::vector<std::uint8_t>& out, std::uint32_t rgb) {
    out.insert(out.end(), {static_cast<std::uint8_t>(rgb >> 16),
                           static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
}

// The smallest exponent, at least 1, whose 1 << bits entries hold them all: 5 entries need 3 bits,
// while 0, 1 and 2 all give 1.
int bitsFor(std::size_t entries) {
    int bits = 1;
    while ((std::size_t{1} << bits) < entries)
        ++bits;
    return bits;
}

// A GIF map's length is a power of two, so places past the last colour are filled with black: 5
// colours at 3 bits write 8 entries, 24 bytes.
void putMap(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& colours, int bits) {
    for (std::size_t c = 0; c < (std::size_t{1} << bits); ++c)
        putColour(out, c < colours.size() ? colours[c] : 0);
}

// The image data with every single-pixel code c replaced by `index[c]`. The
// codes keep their widths, which follow from the table a reader builds, so
// only those bits change.
std::vector<std::uint8_t> relabelled(const std::vector<std::uint8_t>& data,
                                     const std::array<std::uint8_t, 256>& index) {
    const int minimumCodeSize = data[0];
    std::vector<std::uint8_t> bytes;
    std::size_t at = 1;
    // Codes run on across sub-block borders, so the blocks are joined before any code is read.
    // Each is a length byte and that many bytes; a zero length ends them.
    while (at < data.size() && data[at] != 0) {
        bytes.insert(bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                     data.begin() + static_cast<std::ptrdiff_t>(at) + 1 + data[at]);
        at += data[at] + 1u;
    }
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    int width = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    bool first = true;
    const std::size_t bits = bytes.size() * 8;
    std::size_t bit = 0;
    while (bit + static_cast<std::size_t>(width) <= bits) {
        int code = 0;
        // Codes are packed from the lowest bit of a byte upwards and may span two or three bytes.
        for (int b = 0; b < width; ++b) {
            code |= ((bytes[(bit + b) / 8] >> ((bit + b) % 8)) & 1) << b;
        }
        if (code < clearCode) {
            // The new index must be below clearCode, or it would read as a clear, an end or a
            // longer string; the alphabet in fits() sees to that. Codes above endCode stay as they
            // are, since a reader builds their strings from the replaced indices.
            const int mapped = index[static_cast<std::size_t>(code)];
            for (int b = 0; b < width; ++b) {
                auto& byte = bytes[(bit + b) / 8];
                const auto mask = static_cast<std::uint8_t>(1u << ((bit + b) % 8));
                byte = static_cast<std::uint8_t>(((mapped >> b) & 1) != 0 ? byte | mask
                                                                          : byte & ~mask);
            }
        }
        bit += static_cast<std::size_t>(width);
        if (code == endCode) break;
        if (code == clearCode) {
            width = minimumCodeSize + 1;
            nextCode = endCode + 1;
            first = true;
            continue;
        }
        // A reader adds a string for every code but the first after a clear.
        if (!first && nextCode < 4096) {
            ++nextCode;
            // Codes grow a bit as soon as the next one to be added needs it. At minimum code size
            // 2 the table starts at 6 with 3-bit codes; the second and third codes after a clear
            // add 6 and 7, nextCode becomes 8, and the fourth is read with 4 bits.
            if (nextCode == (1 << width) && width < 12) ++width;
        }
        first = false;
    }
    // The patched bytes go back into the same sub-blocks, so the length bytes, the minimum code
    // size and the total size stay as they were.
    std::vector<std::uint8_t> out(data.begin(), data.end());
    std::size_t from = 0;
    at = 1;
    while (at < out.size() && out[at] != 0) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), out[at],
                    out.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        from += out[at];
        at += out[at] + 1u;
    }
    return out;
}

// The indices the image data holds, as a reader gets them.
std::vector<std::uint8_t> decoded(const std::vector<std::uint8_t>& data) {
    const int minimumCodeSize = data[0];
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 1; at < data.size() && data[at] != 0; at += data[at] + 1u) {
        bytes.insert(bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                     data.begin() + static_cast<std::ptrdiff_t>(at) + 1 + data[at]);
    }
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    // Each string as the string before it and its last index.
    std::vector<int> prefix(4096, -1);
    // firstOf holds the first index of each string, so adding a string needs no walk down its
    // prefixes.
    std::vector<std::uint8_t> suffix(4096, 0), firstOf(4096, 0);
    for (int c = 0; c < clearCode; ++c) {
        suffix[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
        firstOf[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    std::vector<std::uint8_t> out, string;
    int width = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    int previous = -1;
    const std::size_t bits = bytes.size() * 8;
    for (std::size_t bit = 0; bit + static_cast<std::size_t>(width) <= bits;) {
        int code = 0;
        for (int b = 0; b < width; ++b)
            code |= ((bytes[(bit + b) / 8] >> ((bit + b) % 8)) & 1) << b;
        bit += static_cast<std::size_t>(width);
        if (code == endCode) break;
        if (code == clearCode) {
            width = minimumCodeSize + 1;
            nextCode = endCode + 1;
            previous = -1;
            continue;
        }
        // The string is added before the code is looked up, because a code may name the very
        // string it adds. At minimum code size 2, the codes 1, 6 after a clear give 1 and then 1
        // 1: code 6 equals nextCode, so its last index is the first of the previous string.
        if (previous >= 0 && nextCode < 4096) {
            // The new string is the previous one and the first index of this
            // one, which is the previous one's own first when this is it.
            const auto added = static_cast<std::size_t>(nextCode);
            prefix[added] = previous;
            firstOf[added] = firstOf[static_cast<std::size_t>(previous)];
            suffix[added] = code < nextCode ? firstOf[static_cast<std::size_t>(code)]
                                            : firstOf[static_cast<std::size_t>(previous)];
            ++nextCode;
            if (nextCode == (1 << width) && width < 12) ++width;
        }
        string.clear();
        // The prefixes lead from the last index back to the first, so the string is gathered
        // backwards and appended reversed.
        for (int c = code; c >= 0; c = prefix[static_cast<std::size_t>(c)])
            string.push_back(suffix[static_cast<std::size_t>(c)]);
        out.insert(out.end(), string.rbegin(), string.rend());
        previous = code;
    }
    return out;
}

// How a frame takes its colours from the global map: the index of each of
// its own, and of its transparent one.
struct Fit {
    std::array<std::uint8_t, 256> index{};
    int transparent = -1;
};

// Only entries a frame's codes can name count: with a minimum code size of 2 and 16 entries, its
// colours must lie among the first 4. On false, `fit` may be partly filled and must not be used.
bool fits(const GifFrame& frame, const std::map<std::uint32_t, int>& globalIndex, int entries,
          Fit& fit) {
    const int alphabet = std::min(1 << frame.data[0], entries);
    std::vector<bool> taken(static_cast<std::size_t>(alphabet), false);
    for (std::size_t c = 0; c < frame.colours.size(); ++c) {
        const auto found = globalIndex.find(frame.colours[c]);
        if (found == globalIndex.end() || found->second >= alphabet) return false;
        fit.index[c] = static_cast<std::uint8_t>(found->second);
        taken[static_cast<std::size_t>(found->second)] = true;
    }
    fit.transparent = -1;
    if (frame.transparent >= 0) {
        // Any entry the frame does not draw with can stand for transparent, even one that holds
        // another frame's colour, as the index is transparent in this frame alone.
        const auto spare = std::find(taken.begin(), taken.end(), false);
        if (spare == taken.end()) return false;
        fit.transparent = static_cast<int>(spare - taken.begin());
        fit.index[static_cast<std::size_t>(frame.transparent)] =
            static_cast<std::uint8_t>(fit.transparent);
    }
    return true;
}
}  // namespace

std::vector<std::uint8_t> gifHeader(int width, int height,
                                    const std::vector<std::uint32_t>& globalColours) {
    std::vector<std::uint8_t> header = {'G', 'I', 'F', '8', '9', 'a'};
    // Sizes are stored low byte first: 640 is written as 0x80, 0x02.
    for (const int value : {width, height}) {
        header.push_back(static_cast<std::uint8_t>(value & 0xFF));
        header.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    // 8 bits of colour, the global map's size, background index 0.
    const int bits = bitsFor(globalColours.size());
    // The top bit says that a global map follows and the low three bits hold its exponent less
    // one, so 16 entries give 0xF3. With no map, 0x70 leaves both clear.
    header.insert(
        header.end(),
        {static_cast<std::uint8_t>(globalColours.empty() ? 0x70 : 0xF0 | (bits - 1)), 0, 0});
    if (!globalColours.empty()) putMap(header, globalColours, bits);
    // Loop for ever, as a figure display does.
    static constexpr char application[] = "NETSCAPE2.0";
    header.insert(header.end(), {0x21, 0xFF, 11});
    header.insert(header.end(), application, application + 11);
    // A block of 3 bytes: the sub-block number 1 and a 16-bit loop count, where 0 means without
    // end. The last 0 closes the extension.
    header.insert(header.end(), {3, 1, 0, 0, 0});
    return header;
}

std::vector<std::uint8_t> gifFrameBytes(const GifFrame& frame) {
    std::vector<std::uint8_t> out(frame.control);
    out.insert(out.end(), frame.place.begin(), frame.place.end());
    // The top bit announces a map of the frame's own, and the low bits give its size as in the
    // header: mapBits 4 gives 0x83.
    out.push_back(static_cast<std::uint8_t>(0x80 | (frame.mapBits - 1)));
    putMap(out, frame.colours, frame.mapBits);
    out.insert(out.end(), frame.data.begin(), frame.data.end());
    return out;
}

std::vector<std::uint8_t> gifWithSharedColours(int width, int height,
                                               const std::vector<GifFrame>& frames) {
    // Two orders to choose from: colours by the bytes of the maps of the
    // frames that use them, or the colours of frames with the smallest maps
    // first, as those fit only in the first entries.
    std::map<std::uint32_t, std::size_t> worth, uses;
    for (const GifFrame& frame : frames) {
        for (const std::uint32_t rgb : frame.colours) {
            // Three bytes for each map entry: a frame with mapBits 4 adds 48 to each of its
            // colours.
            worth[rgb] += std::size_t{3} << frame.mapBits;
            ++uses[rgb];
        }
    }
    std::vector<std::uint32_t> byWorth;
    byWorth.reserve(worth.size());
    for (const auto& [rgb, bytes] : worth)
        byWorth.push_back(rgb);
    // The map hands the colours over in ascending order and the sort is stable, so equal worths
    // keep that order and the same frames give the same file.
    std::stable_sort(byWorth.begin(), byWorth.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return worth[a] > worth[b]; });
    std::vector<std::uint32_t> smallFirst;
    for (int bits = 1; bits <= 8; ++bits) {
        std::vector<std::uint32_t> these;
        for (const GifFrame& frame : frames) {
            if (frame.mapBits != bits) continue;
            for (const std::uint32_t rgb : frame.colours) {
                if (std::find(smallFirst.begin(), smallFirst.end(), rgb) == smallFirst.end() &&
                    std::find(these.begin(), these.end(), rgb) == these.end())
                    these.push_back(rgb);
            }
        }
        // Within one map size, the colours used by more frames come first and so get the lower
        // indices, which more frames can reach.
        std::stable_sort(these.begin(), these.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return uses[a] > uses[b]; });
        smallFirst.insert(smallFirst.end(), these.begin(), these.end());
    }

    // Or frame by frame, smallest maps first, the colours of each frame that
    // still fits below its alphabet with them.
    std::vector<const GifFrame*> bySize;
    bySize.reserve(frames.size());
    for (const GifFrame& frame : frames)
        bySize.push_back(&frame);
    // Frames with the narrowest alphabet go first, since they can reach only the lowest entries;
    // among equals, those with fewer colours leave more room for others.
    std::stable_sort(bySize.begin(), bySize.end(), [](const GifFrame* a, const GifFrame* b) {
        return a->data[0] != b->data[0] ? a->data[0] < b->data[0]
                                        : a->colours.size() < b->colours.size();
    });
    std::vector<std::uint32_t> frameFirst;
    for (const GifFrame* frame : bySize) {
        const std::size_t alphabet = std::size_t{1} << frame->data[0];
        std::size_t added = 0;
        for (const std::uint32_t rgb : frame->colours) {
            if (std::find(frameFirst.begin(), frameFirst.end(), rgb) == frameFirst.end()) ++added;
        }
        const std::size_t spare = frame->transparent >= 0 ? 1 : 0;
        // New colours are appended, so the list's length after adding them bounds their indices.
        // With an alphabet of 4 and 3 colours listed, a frame that brings 2 new ones is passed
        // over. The second test keeps an entry free for the transparent index.
        if (frameFirst.size() + added > alphabet || frame->colours.size() + spare > alphabet)
            continue;
        for (const std::uint32_t rgb : frame->colours) {
            if (std::find(frameFirst.begin(), frameFirst.end(), rgb) == frameFirst.end())
                frameFirst.push_back(rgb);
        }
    }
    // The colours of the frames passed over follow by worth, so that frames with wider codes may
    // still find them.
    for (const std::uint32_t rgb : byWorth) {
        if (std::find(frameFirst.begin(), frameFirst.end(), rgb) == frameFirst.end())
            frameFirst.push_back(rgb);
    }

    // The order and size of map, 2, 4, ... 256 entries, that saves most.
    std::size_t bestCost = 0;
    int bestEntries = 0;  // 0: no global map
    const std::vector<std::uint32_t>* bestOrder = &byWorth;
    // The cost to beat is that of no global map, with each frame paying for its own.
    for (const GifFrame& frame : frames)
        bestCost += std::size_t{3} << frame.mapBits;
    for (const auto* order : {&byWorth, &smallFirst, &frameFirst}) {
        for (int entries = 2; entries <= 256; entries *= 2) {
            std::map<std::uint32_t, int> globalIndex;
            for (std::size_t i = 0; i < order->size() && i < static_cast<std::size_t>(entries); ++i)
                globalIndex[(*order)[i]] = static_cast<int>(i);
            // Only map bytes are counted, the global map's and those of frames that do not fit,
            // since relabelling leaves the size of the image data alone.
            std::size_t cost = std::size_t{3} * static_cast<std::size_t>(entries);
            Fit fit;
            for (const GifFrame& frame : frames) {
                if (!fits(frame, globalIndex, entries, fit))
                    cost += std::size_t{3} << frame.mapBits;
            }
            // A tie keeps the earlier choice, so a global map is used only when it saves something
            // by this count.
            if (cost < bestCost) {
                bestCost = cost;
                bestEntries = entries;
                bestOrder = order;
            }
            // Once all colours and one spare entry for transparency are in, a larger map lets no
            // further frame fit. With 4 colours, the sizes tried are 2, 4 and 8.
            if (static_cast<std::size_t>(entries) >= order->size() + 1) break;
        }
    }

    const auto kept =
        std::min<std::size_t>(static_cast<std::size_t>(bestEntries), bestOrder->size());
    std::vector<std::uint32_t> global(bestOrder->begin(),
                                      bestOrder->begin() + static_cast<std::ptrdiff_t>(kept));
    // Indexed before the padding below: a padded black entry would otherwise take the place of the
    // real black, perhaps at an index beyond a frame's alphabet.
    std::map<std::uint32_t, int> globalIndex;
    for (std::size_t i = 0; i < global.size(); ++i)
        globalIndex[global[i]] = static_cast<int>(i);
    global.resize(static_cast<std::size_t>(bestEntries), 0);
    std::vector<std::uint8_t> out = gifHeader(width, height, global);
    Fit fit;
    for (const GifFrame& frame : frames) {
        if (bestEntries == 0) {
            const std::vector<std::uint8_t> bytes = gifFrameBytes(frame);
            out.insert(out.end(), bytes.begin(), bytes.end());
            continue;
        }
        if (!fits(frame, globalIndex, bestEntries, fit)) {
            // Its colours may still be in the map, at indices that need wider
            // codes: coded again, it may be smaller than with its own map.
            std::vector<std::uint8_t> bytes = gifFrameBytes(frame);
            GifFrame wider(frame);
            // This copy serves only to ask fits() about a wider alphabet; its codes are still the
            // old ones and are not written. GIF allows no minimum code size below 2, even for a
            // map of 2 entries.
            wider.data[0] = static_cast<std::uint8_t>(
                std::max(bitsFor(static_cast<std::size_t>(bestEntries)), 2));
            // Without wider codes the alphabet would be the same, and fits() has just refused
            // that.
            if (wider.data[0] > frame.data[0] && fits(wider, globalIndex, bestEntries, fit)) {
                std::vector<PixelChoice> pixels;
                for (const std::uint8_t index : decoded(frame.data))
                    pixels.push_back({fit.index[index], fit.index[index]});
                std::vector<std::uint8_t> shared(frame.control);
                // Byte 6 of the graphic control extension is the transparent index, after the two
                // introducer bytes, the length, the flags and the two delay bytes.
                if (fit.transparent >= 0) shared[6] = static_cast<std::uint8_t>(fit.transparent);
                shared.insert(shared.end(), frame.place.begin(), frame.place.end());
                shared.push_back(0);
                const std::vector<std::uint8_t> data = gifImageData(pixels, wider.data[0]);
                shared.insert(shared.end(), data.begin(), data.end());
                // Wider codes can cost more than the map they save, so the frame's own map stays
                // unless the new form is strictly smaller.
                if (shared.size() < bytes.size()) bytes.swap(shared);
            }
            out.insert(out.end(), bytes.begin(), bytes.end());
            continue;
        }
        std::vector<std::uint8_t> control(frame.control);
        if (fit.transparent >= 0) control[6] = static_cast<std::uint8_t>(fit.transparent);
        out.insert(out.end(), control.begin(), control.end());
        out.insert(out.end(), frame.place.begin(), frame.place.end());
        out.push_back(0);  // no map of its own
        const std::vector<std::uint8_t> data = relabelled(frame.data, fit.index);
        out.insert(out.end(), data.begin(), data.end());
    }
    out.push_back(0x3B);
    return out;
}

}  // namespace linefigs
