/*
 * Turns a figure's identity into text: its name, its phase, the commands that open or write it
 * again and the words a picture carries. pictureTextFor is the outermost step: it hands the file
 * name and this program's version to pictureText, which joins the name, phase and data words and
 * takes the command from pictureCommand. Both command builders go through figureArguments, so a
 * shown command and a stored one name the figure alike. Nothing here keeps state between calls.
 */
#include "host/figures/figure_identity.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace linefigs {

namespace {
// A name with a space or a character a shell reads is quoted, so the command
// can be pasted as it is.
std::string shellWord(std::string_view word) {
    // An empty word is not plain: it becomes '' and so still counts as an argument.
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789-_./:,+=@%") == std::string_view::npos;
    if (plain) return std::string(word);
    std::string quoted = "'";
    for (const char c : word) {
        // Single quotes cannot hold a single quote, so the string is closed, an escaped quote
        // added and the string reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

constexpr std::uint32_t drawPassEnd = drawnWhole;  // polls after the first step
constexpr std::uint32_t erasePassStart = 761;
constexpr std::uint32_t erasePassEnd = 1121;
}  // namespace

std::string_view kindName(FigureKind kind) {
    switch (kind) {
        case FigureKind::Line:
            return "Line";
        case FigureKind::Angle:
            return "Angle";
        case FigureKind::TriAng:
            return "TriAng";
    }
    return "Line";
}

std::string figureName(const FigureIdentity& figure) {
    return std::string(kindName(figure.kind)) + " figure " + std::to_string(figure.figure);
}

std::string_view phaseWords(std::uint32_t pollsIn) {
    // Each bound is the first count of the next phase: 359 is still being drawn, 360 drawn, 761
    // being erased, 1121 erased.
    if (pollsIn < drawPassEnd) return "being drawn";
    if (pollsIn < erasePassStart) return "drawn";
    if (pollsIn < erasePassEnd) return "being erased";
    return "erased";
}

std::string startTimeText(const TimeOfDay& time) {
    char text[16];
    if (time.hundredths == 0) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes,
                      time.seconds, time.hundredths);
    }
    return text;
}

std::string figureArguments(const FigureIdentity& figure) {
    // The kind goes in as its enumerator's number, so renumbering FigureKind changes what this
    // command means.
    std::string words = "--start-time " + startTimeText(figure.startTime) + " --kind " +
                        std::to_string(static_cast<int>(figure.kind)) + " --figure " +
                        std::to_string(figure.figure);
    if (!figure.data.name.empty()) words += " --data " + shellWord(figure.data.name);
    return words;
}

std::string showCommand(const FigureIdentity& figure) {
    return "linefigs " + figureArguments(figure);
}

std::string pictureCommand(const FigureIdentity& figure, std::string_view option,
                           std::string_view file, std::string_view more) {
    std::string command = "linefigs --backend headless " + figureArguments(figure);
    // At 360 polls a --screenshot command needs no --polls, but a --record one gets --polls 360,
    // as it would otherwise run on to 1521.
    const std::uint32_t stopsAt = option == "--record" ? cycleWhole : drawnWhole;
    if (figure.pollsIn != stopsAt) command += " --polls " + std::to_string(figure.pollsIn);
    // Added unquoted, because it holds an option and its value as separate words.
    if (!more.empty()) command += " " + std::string(more);
    return command + " " + std::string(option) + " " + shellWord(file);
}

std::string dataWords(const DataIdentity& data) {
    if (data.name.empty()) return "bundled";
    if (data.sha256.empty()) return data.name;
    return data.name + ", SHA-256 " + data.sha256;
}

std::string commentText(const PictureText& text) {
    return text.title + "\n" + text.description + "\nDrawn again by: " + text.command + "\n" +
           text.software + "\n";
}

PictureText pictureText(const FigureIdentity& figure, std::string_view option,
                        std::string_view file, std::string_view software, std::string_view more) {
    const std::string name = figureName(figure);
    std::string description = name + " of the run started at " + startTimeText(figure.startTime) +
                              ", " + std::string(phaseWords(figure.pollsIn)) + ": " +
                              std::to_string(figure.pollsIn) +
                              " polls after its first step. Data: " + dataWords(figure.data) + ".";
    return {"linefigs: " + name, std::move(description), pictureCommand(figure, option, file, more),
            std::string(software), figure};
}

std::optional<PictureText> pictureTextFor(const std::optional<FigureIdentity>& figure,
                                          std::string_view option, const std::string& file,
                                          int outputScale) {
    if (!figure) return std::nullopt;
    // A scale of 0 or less leaves the option out of the command.
    const std::string more =
        outputScale > 0 ? "--output-scale " + std::to_string(outputScale) : std::string();
    // Directories are dropped: out/a.png gives a.png, so the pasted command writes to the
    // directory it is run in.
    return pictureText(*figure, option, std::filesystem::path(file).filename().string(),
                       std::string("linefigs ") + LINEFIGS_VERSION, more);
}

}  // namespace linefigs
