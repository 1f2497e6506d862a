#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/figure_kind.h"
#include "support/time_of_day.h"

namespace linefigs {

// The coordinate file a figure was drawn from.
struct DataIdentity {
    std::string name;    // the file's name as --data takes it; empty for the bundled file
    std::string sha256;  // of its bytes, as sha256sum prints it; empty when not known
};

// Which figure is on show, in the terms the command line takes back: the
// run's start time, the kind, the figure's number in the plain run of its
// kind (see plainRunFigure) and how far into it the picture is.
struct FigureIdentity {
    TimeOfDay startTime;
    FigureKind kind = FigureKind::Line;
    std::uint64_t figure = 1;
    // The figure's drawing and pause polls made since its first step: 0 is
    // its first step on the screen, 360 its draw pass whole, 1521 the end of
    // its closing pause. Waiting polls (a freeze) change nothing and are not
    // counted.
    std::uint32_t pollsIn = 360;
    DataIdentity data;
};

// "Line", "Angle", "TriAng".
std::string_view kindName(FigureKind kind);

// "TriAng figure 4".
std::string figureName(const FigureIdentity& figure);

// Where in its four phases the figure is: "being drawn", "drawn", "being
// erased", "erased".
std::string_view phaseWords(std::uint32_t pollsIn);

// The start time as --start-time takes it: "12:00:37", or "12:00:36.50"
// when it has hundredths.
std::string startTimeText(const TimeOfDay& time);

// "--start-time 12:00:37 --kind 3 --figure 4", with "--data NAME" after it
// when the file is not the bundled one: what opens this figure in any front end.
std::string figureArguments(const FigureIdentity& figure);

// "linefigs " and the figure's arguments: the command that shows this figure.
std::string showCommand(const FigureIdentity& figure);

// Where a headless run of a figure without --polls stops by itself: once
// it is drawn whole, or for a recording once it is drawn, held and erased.
inline constexpr std::uint32_t drawnWhole = 360;
inline constexpr std::uint32_t cycleWhole = 1521;

// The headless command that writes this picture again: the figure's
// arguments, "--polls N" unless the run stops there by itself, `more`
// ("--output-scale 2", may be empty) and the option that writes it with the
// file's name ("--screenshot", "NAME.png"; "--record" stops at cycleWhole).
std::string pictureCommand(const FigureIdentity& figure, std::string_view option,
                           std::string_view file, std::string_view more = {});

// "bundled", or "heart.dat, SHA-256 0123…".
std::string dataWords(const DataIdentity& data);

// What a written picture says of itself (PNG text chunks, the SVG's title,
// description and metadata, a GIF comment).
struct PictureText {
    std::string title;        // "linefigs: TriAng figure 4"
    std::string description;  // the figure, where in it, the start time, the data
    std::string command;      // the command line that writes the picture again
    std::string software;     // "linefigs 1.4.0"
    FigureIdentity figure;    // the same in parts, for machine-readable metadata
};

// The same as lines of plain text, for a GIF comment.
std::string commentText(const PictureText& text);

// The text of a picture of `figure` as `option file` writes it.
PictureText pictureText(const FigureIdentity& figure, std::string_view option,
                        std::string_view file, std::string_view software,
                        std::string_view more = {});

// What a picture of `figure` written by `option file` (a path; its last part
// goes in the command) says of itself, at `outputScale` (0: the option's own
// default), by this program's version; nullopt without a figure. Every
// front end's pictures, the web page's included, take their text from here.
std::optional<PictureText> pictureTextFor(const std::optional<FigureIdentity>& figure,
                                          std::string_view option, const std::string& file,
                                          int outputScale);

}  // namespace linefigs
