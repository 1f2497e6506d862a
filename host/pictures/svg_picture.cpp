/*
 * Builds an SVG document as one string from the screen's colours and the recorded strokes. The
 * parts are appended in painting order: a background rectangle, the pixels the strokes were drawn
 * over, then the strokes as they were drawn, so that later ones cover earlier ones. PathWriter
 * joins neighbouring segments into paths for both pixel layers. Coordinates stay in screen pixels
 * throughout, and the viewBox does the scaling.
 */
#include "host/pictures/svg_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "host/figures/figure_identity.h"
#include "host/pictures/stroke_recorder.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
constexpr int defaultScale = 3;

// The mask keeps the number to six digits, so "#", digits and terminator exactly fill the eight
// characters.
std::string hexColour(std::uint32_t rgb) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return text.data();
}

void appendPoint(std::string& d, Point p) {
    d += std::to_string(p.x);
    d += ' ';
    d += std::to_string(p.y);
}

// Collects consecutive segments of one colour into one path element; a
// segment that starts where the previous ended continues its subpath.
class PathWriter {
  public:
    // Keeps references to both arguments, which must outlive the writer. No destructor finishes
    // the element, so close() must follow the last segment.
    PathWriter(std::string& out, const std::array<std::uint32_t, 4>& colours)
        : out_(out), colours_(colours) {}

    // Segments (0,0)-(5,0) and (5,0)-(5,3) of one colour become "M0 0L5 0L5 3". A point has equal
    // ends and becomes a line of no length, which the square caps turn into one full pixel.
    void segment(Point start, Point end, std::uint8_t colour) {
        // A path has one stroke colour. Ending it at each change, rather than gathering by colour,
        // keeps the drawing order and so what covers what.
        if (open_ && colour != colour_) close();
        if (!open_) {
            colour_ = colour;
            open_ = true;
            // Colour 0 strokes must be painted as well, since they hide what was drawn beneath
            // them; the class marks them out.
            out_ += colour == 0 ? R"(<path class=")" + std::string(svgEraseClass) + R"(" stroke=")"
                                : std::string(R"(<path stroke=")");
            out_ += hexColour(colours_[colour & 3]);
            out_ += R"(" d=")";
        } else if (start == last_) {
            out_ += 'L';
            appendPoint(out_, end);
            last_ = end;
            return;
        }
        // A segment starting elsewhere begins a new subpath within the same path element.
        out_ += 'M';
        appendPoint(out_, start);
        out_ += 'L';
        appendPoint(out_, end);
        last_ = end;
    }

    void close() {
        // With nothing open this writes nothing, so a colour without any pixels leaves no empty
        // element.
        if (!open_) return;
        out_ += R"("/>)"
                "\n";
        open_ = false;
    }

  private:
    std::string& out_;
    const std::array<std::uint32_t, 4>& colours_;
    bool open_ = false;
    std::uint8_t colour_ = 0;
    Point last_{};
};

// The pixels the strokes were drawn over, as runs along the rows, one path
// per colour: their order does not matter, as runs never overlap.
void appendBase(std::string& out, const StrokeRecorder& strokes,
                const std::array<std::uint32_t, 4>& colours) {
    const std::vector<std::uint8_t>& base = strokes.base();
    if (base.empty()) return;
    const int width = strokes.baseWidth();
    PathWriter paths(out, colours);
    // Colour 0 is left out, as the background rectangle already shows it.
    for (std::uint8_t colour = 1; colour <= 3; ++colour) {
        for (int y = 0; y < Screen::height; ++y) {
            const std::uint8_t* row = base.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                if (row[x] != colour) continue;
                // In a row 0 1 1 1 0 the run starts at x = 1 and `last` stops at 3, giving one
                // segment from 1 to 3; the scan then goes on at 4.
                int last = x;
                while (last + 1 < width && row[last + 1] == colour)
                    ++last;
                paths.segment(Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
                              Point{static_cast<std::int16_t>(last), static_cast<std::int16_t>(y)},
                              colour);
                x = last;
            }
        }
        paths.close();
    }
}
// Text as XML character data or an attribute value.
std::string escaped(std::string_view text) {
    // Works character by character, so the ampersand of an inserted entity is not escaped again.
    // Bytes of multi-byte UTF-8 characters never equal one of these five and pass unchanged.
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void appendText(std::string& out, const PictureText& text) {
    const FigureIdentity& figure = text.figure;
    out += "<title>" + escaped(text.title) + "</title>\n";
    out += "<desc>" + escaped(text.description) + " Drawn again by: " + escaped(text.command) +
           "</desc>\n";
    // Starts with a space so that calls can follow one another inside the open figure tag. The
    // value is escaped but the name is not, so names must be valid XML as they stand.
    const auto attribute = [&out](std::string_view name, std::string_view value) {
        out += " " + std::string(name) + "=\"" + escaped(value) + "\"";
    };
    out += "<metadata>\n<figure xmlns=\"" + std::string(svgFigureNamespace) + "\"";
    attribute("software", text.software);
    attribute("start-time", startTimeText(figure.startTime));
    attribute("kind", std::to_string(static_cast<int>(figure.kind)));
    attribute("kind-name", kindName(figure.kind));
    attribute("figure", std::to_string(figure.figure));
    attribute("polls-in", std::to_string(figure.pollsIn));
    // An empty data name stands for the bundled coordinates; the hash is left out when there is
    // none.
    attribute("data", figure.data.name.empty() ? "bundled" : figure.data.name);
    if (!figure.data.sha256.empty()) attribute("data-sha256", figure.data.sha256);
    attribute("command", text.command);
    out += "/>\n</metadata>\n";
}
}  // namespace

std::string svgPicture(const Screen& screen, const StrokeRecorder& strokes, int outputScale,
                       const PictureText* text) {
    if (screen.mode() == ScreenMode::Text) return {};
    const int width = screen.width();
    // Scale 0 falls back to 3, giving 960 x 720. On a screen 320 pixels wide, a pixel is then 3
    // wide and 720 / 200 = 3.6 high.
    const int scale = outputScale > 0 ? outputScale : defaultScale;
    std::array<std::uint32_t, 4> colours = colourNumberRgb(screen);

    std::string out;
    out.reserve(64 * 1024);
    out += R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n";
    // Stretched to 4:3 as the tube showed it; crisp edges and one unit wide
    // strokes with square caps cover whole pixels, as the screen sets them.
    out += R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")" +
           std::to_string(320 * scale) + R"(" height=")" + std::to_string(240 * scale) +
           R"(" viewBox="0 0 )" + std::to_string(width) + " " + std::to_string(Screen::height) +
           R"(" preserveAspectRatio="none" shape-rendering="crispEdges">)"
           "\n";
    if (text != nullptr) appendText(out, *text);
    out += R"(<rect width=")" + std::to_string(width) + R"(" height=")" +
           std::to_string(Screen::height) + R"(" fill=")" + hexColour(colours[0]) +
           R"("/>)"
           "\n";
    // Pixel x covers x .. x + 1: the strokes run through pixel centres.
    out += R"(<g fill="none" stroke-width="1" stroke-linecap="square" )"
           R"svg(stroke-linejoin="miter" transform="translate(0.5 0.5)">)svg"
           "\n";
    // A figure's erase pass leaves the screen plain: nothing of it shows.
    const std::uint8_t* pixels = screen.pixels();
    // Looks at the pixels rather than the strokes, as the recorder may still hold the drawing and
    // erasing strokes of a figure that is gone.
    const bool plain =
        std::all_of(pixels, pixels + static_cast<std::size_t>(width) * Screen::height,
                    [](std::uint8_t p) { return p == 0; });
    if (!plain) {
        // The base goes first because the strokes were drawn over it.
        appendBase(out, strokes, colours);
        PathWriter paths(out, colours);
        for (const Stroke& stroke : strokes.strokes()) {
            paths.segment(stroke.start, stroke.end, stroke.colour);
        }
        // A change of colour closes the earlier paths, but the last one is still open here.
        paths.close();
    }
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace linefigs
