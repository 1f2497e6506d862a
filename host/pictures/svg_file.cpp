/*
 * Writes the screen's SVG to a file, gzip-packed when the name asks for it. The text is built and
 * packed in memory before the file is opened, so a failed compression never gets as far as the
 * file. Data then goes through ReplacingFile in the order open, write, commit, and the reason from
 * a failed open or commit is handed on as it came.
 */
#include "host/pictures/svg_file.h"

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/data_messages/shown_text.h"
#include "host/files/replacing_file.h"
#include "host/pictures/svg_picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

// Returns false in every case, so a caller can report and leave in one statement; with a null
// `error` the reason is dropped.
bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// The command line takes the ending in any case.
bool endsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = text[text.size() - end.size() + i];
        // Only the text is lowered, so `end` must be given in lower case. The cast is needed
        // because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(c)) != end[i]) return false;
    }
    return true;
}

// The text as a gzip stream, as .svgz files are.
bool gzipped(const std::string& text, std::vector<unsigned char>& out) {
    z_stream stream{};
    // 15 bits of window, plus 16 for a gzip header and trailer.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return false;
    }
    // Room for the worst case lets a single deflate call with Z_FINISH complete the stream.
    out.resize(deflateBound(&stream, static_cast<uLong>(text.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cuts the buffer from its worst-case size to the bytes produced.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

}  // namespace

bool writeSvg(const std::string& path, const Screen& screen, const StrokeRecorder& strokes,
              int outputScale, std::string* error, const PictureText* about) {
    // svgPicture gives an empty string in this mode, which would otherwise be written out as an
    // empty file.
    if (screen.mode() == ScreenMode::Text) {
        return fail(error, "the screen is in the text mode, which has no picture");
    }
    const std::string text = svgPicture(screen, strokes, outputScale, about);
    std::vector<unsigned char> packed;
    const bool compress = endsWith(path, ".svgz");
    if (compress && !gzipped(text, packed)) {
        return fail(error, "cannot write " + shownText(path) + ": compression failed");
    }
    ReplacingFile file;
    std::string reason;
    if (!file.open(path, reason)) return fail(error, reason);
    if (compress) {
        file.write(packed.data(), packed.size());
    } else {
        file.write(text.data(), text.size());  // a failed write is reported by commit()
    }
    if (!file.commit(reason)) return fail(error, reason);
    return true;
}

}  // namespace linefigs
