/*
 * Keeps the program's options in one table, together with the readers that turn an option's text
 * into fields of HostOptions. An entry takes effect in one of three ways: through a reader,
 * through a pointer to a flag member, or through a role for help and version. A reader gets the
 * raw text, stores the value if it accepts it, and answers with a ValueReading rather than a
 * message, so the wording of a refusal stays out of it. The table is built on first use and only
 * read after that; the lookups walk it in declared order and return pointers into it.
 */
#include "host/options/option_table.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "host/input/key_names.h"
#include "host/options/option_values.h"
#include "host/pictures/output_picture.h"

namespace linefigs {

namespace {
// A plain run reaches any figure at once; its figures repeat after 2097152.
constexpr int maxFigure = 1'000'000'000;

// Covers only accepted and refused; readers that tell an empty name apart return that reading
// themselves.
ValueReading takenIf(bool ok) {
    return ok ? ValueReading::Taken : ValueReading::NotTaken;
}

// Both bounds are inclusive, and `low` must not be negative: cast to 64 unsigned bits, -1 would
// become a huge minimum that refuses nearly everything.
std::optional<int> wholeNumberIn(std::string_view text, int low, int high) {
    const std::optional<std::uint64_t> value = parseWholeNumber(text);
    // Compared at 64 bits before narrowing, so 4294967297 is refused for a range of 1 to 16
    // instead of wrapping round to 1.
    if (!value || *value < static_cast<std::uint64_t>(low) ||
        *value > static_cast<std::uint64_t>(high)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Matches the whole word, case included, so "Window" is not "window". The array's length is
// deduced from the argument, and `field` keeps its old value when nothing matches.
template <typename Value, std::size_t count>
ValueReading readChoice(std::string_view value,
                        const std::pair<std::string_view, Value> (&choices)[count], Value& field) {
    for (const auto& [name, choice] : choices) {
        if (value == name) {
            field = choice;
            return ValueReading::Taken;
        }
    }
    return ValueReading::NotTaken;
}

// The words here are repeated by hand in the valueName and expected texts of --backend, so a new
// one has to be added in all three places.
ValueReading readBackend(std::string_view value, HostOptions& options) {
    static constexpr std::pair<std::string_view, BackendKind> backends[] = {
        {"auto", BackendKind::Automatic},
        {"window", BackendKind::Window},
        {"terminal", BackendKind::Terminal},
        {"headless", BackendKind::Headless},
    };
    return readChoice(value, backends, options.backend);
}

// Only an empty name is refused here. Whether the folder exists shows later, when main changes to
// it.
ValueReading readDirectory(std::string_view value, HostOptions& options) {
    if (value.empty()) return ValueReading::EmptyFolderName;
    options.directory = value;
    return ValueReading::Taken;
}

// The parsed optional goes straight into the field, so a refused text leaves startTime empty,
// whatever it held before.
ValueReading readStartTime(std::string_view value, HostOptions& options) {
    options.startTime = parseTimeOfDay(value);
    return takenIf(options.startTime.has_value());
}

// Each accepted key is inserted at its place by poll number, so options.keys stays sorted however
// the --key options are ordered on the command line. upper_bound relies on that order, so nothing
// should be appended to the list unsorted.
ValueReading readKey(std::string_view value, HostOptions& options) {
    const std::optional<ScriptedKey> key = parseScriptedKey(value);
    if (!key) return ValueReading::NotTaken;
    // Keys for one poll keep the order they were given in.
    const auto after = std::upper_bound(
        options.keys.begin(), options.keys.end(), key->poll,
        [](std::uint64_t poll, const ScriptedKey& other) { return poll < other.poll; });
    // With keys held for polls 0, 5 and 9, a new one for poll 5 goes in just before the 9, behind
    // the earlier 5. lower_bound would put it ahead of that one and reverse the two.
    options.keys.insert(after, *key);
    return ValueReading::Taken;
}

// No range is applied beyond what parseWholeNumber accepts; the count stays an optional, so a run
// without --polls differs from one with --polls 0.
ValueReading readPolls(std::string_view value, HostOptions& options) {
    options.polls = parseWholeNumber(value);
    return takenIf(options.polls.has_value());
}

// Shared by the options that name a file. The empty name has a reading of its own, and an earlier
// value in `field` survives it.
ValueReading readFileName(std::string_view value, std::string& field) {
    if (value.empty()) return ValueReading::EmptyFileName;
    field = value;
    return ValueReading::Taken;
}

ValueReading readDataFile(std::string_view value, HostOptions& options) {
    return readFileName(value, options.dataFile);
}

// A picture's kind goes by its name's ending, so a name that promises
// another kind is refused rather than written as a PNG or GIF under it.
bool endsWith(std::string_view name, std::string_view extension) {
    // With <= rather than <, a bare ".png" is refused too: something must stand before the ending.
    if (name.size() <= extension.size()) return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        // Only A to Z of the name are folded, without regard to the locale: "A.PNG" ends in
        // ".PNG", which becomes ".png" and matches. The extension is not folded, so callers must
        // pass it in lower case.
        const char c =
            end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
        if (c != extension[i]) return false;
    }
    return true;
}

// An empty value skips the ending test on purpose, so that readFileName can answer EmptyFileName
// instead of the more general NotTaken.
ValueReading readPictureName(std::string_view value, std::string_view extension,
                             std::string& field) {
    if (!value.empty() && !endsWith(value, extension)) return ValueReading::NotTaken;
    return readFileName(value, field);
}

ValueReading readScreenshot(std::string_view value, HostOptions& options) {
    return readPictureName(value, ".png", options.screenshot);
}

ValueReading readSvg(std::string_view value, HostOptions& options) {
    // .svgz is the same picture compressed.
    if (!value.empty() && endsWith(value, ".svgz")) return readFileName(value, options.svg);
    // This test alone would refuse "a.svgz", whose last four characters are "svgz" and not ".svg".
    // An empty value also comes this way and is answered as an empty file name.
    return readPictureName(value, ".svg", options.svg);
}

// 0 is a real choice here, the screen's own pixels, so the number cannot show whether the option
// was used; outputScaleGiven records that separately. The texts of --output-scale spell out the
// limit as 10, so they must change along with maxOutputScale.
ValueReading readOutputScale(std::string_view value, HostOptions& options) {
    const std::optional<int> scale = wholeNumberIn(value, 0, maxOutputScale);
    if (scale) options.outputScale = *scale;
    options.outputScaleGiven = scale.has_value();
    return takenIf(scale.has_value());
}

ValueReading readRecord(std::string_view value, HostOptions& options) {
    return readPictureName(value, ".gif", options.record);
}

// The field is written only after a successful parse, so a refused text leaves the previous rate,
// or the default, in place. readSpeed works the same way.
ValueReading readPresentRate(std::string_view value, HostOptions& options) {
    const std::optional<double> rate = parsePresentRate(value);
    if (rate) options.presentRate = *rate;
    return takenIf(rate.has_value());
}

ValueReading readSpeed(std::string_view value, HostOptions& options) {
    const std::optional<double> speed = parseSpeed(value);
    if (speed) options.speed = *speed;
    return takenIf(speed.has_value());
}

ValueReading readScale(std::string_view value, HostOptions& options) {
    const std::optional<int> scale = wholeNumberIn(value, 1, 16);
    if (scale) options.scale = *scale;
    return takenIf(scale.has_value());
}

// The mode is kept as its word, not as an enum value, so code that uses terminalMode compares
// against these same spellings.
ValueReading readTerminalMode(std::string_view value, HostOptions& options) {
    const bool known = value == "auto" || value == "symbols" || value == "sixels" ||
                       value == "kitty" || value == "iterm2";
    if (known) options.terminalMode = value;
    return takenIf(known);
}

// The upper bound is simply the largest int: 2147483647 is taken and 2147483648 refused. 0 is
// refused because a frame every 0 polls has no meaning.
ValueReading readRecordEvery(std::string_view value, HostOptions& options) {
    const std::optional<int> every = wholeNumberIn(value, 1, std::numeric_limits<int>::max());
    if (every) options.recordEvery = *every;
    return takenIf(every.has_value());
}

// The values are the texts "1" to "3", not numbers, so "01" is refused. Random is stored as such
// and not drawn here; main passes it on with a seed that --start-time fixes.
ValueReading readKind(std::string_view value, HostOptions& options) {
    static constexpr std::pair<std::string_view, KindChoice> kinds[] = {
        {"1", KindChoice::Line},
        {"2", KindChoice::Angle},
        {"3", KindChoice::TriAng},
        {"random", KindChoice::Random},
    };
    return readChoice(value, kinds, options.kind);
}

// Figures count from 1, so 0 is refused. The cast cannot lose anything, as the value lies between
// 1 and maxFigure; the texts of --figure repeat that limit in digits.
ValueReading readFigure(std::string_view value, HostOptions& options) {
    const std::optional<int> figure = wholeNumberIn(value, 1, maxFigure);
    if (figure) options.figure = static_cast<std::uint32_t>(*figure);
    return takenIf(figure.has_value());
}

ValueReading readWindowId(std::string_view value, HostOptions& options) {
    options.windowId = parseWindowId(value);
    return takenIf(options.windowId.has_value());
}

// Builds the entries in the order the lookups will search them. Designated initializers must
// follow the order of OptionSpec's members, and a member left out keeps its default, so an entry
// names only what sets it apart.
std::vector<OptionSpec> declaredOptions() {
    std::vector<OptionSpec> table;
    const auto add = [&table](OptionSpec option) { table.push_back(std::move(option)); };
    add({.name = "--help",
         .shortName = "-h",
         .help = "Show this help and exit",
         .role = OptionRole::Help});
    add({.name = "--version", .help = "Show the version and exit", .role = OptionRole::Version});
    add({.name = "--backend",
         .valueName = "auto|window|terminal|headless",
         .help = "Where to show the screen: a window, the terminal, or nowhere (headless); auto "
                 "(the default) takes a window when there is a display, else the terminal",
         .expected = "auto, window, terminal or headless",
         .read = readBackend});
    // This entry has no expected text: readDirectory never answers NotTaken, only EmptyFolderName.
    add({.name = "-C",
         .valueName = "DIR",
         .help = "Change to DIR before start; str4.DAT is read from there",
         .read = readDirectory});
    add({.name = "--data",
         .valueName = "FILE",
         .help = "Read the coordinates from FILE instead of str4.DAT. Without it and without -C, "
                 "a folder with no str4.DAT reads the one that came with linefigs",
         .expected = "a file name",
         .read = readDataFile});
    add({.name = "--start-time",
         .valueName = "HH:MM:SS[.hh]",
         .help = "Read this time of day at start instead of the clock (it seeds the figures)",
         .expected = "HH:MM:SS[.hh]",
         .read = readStartTime,
         .onPage = true});
    // The only repeatable entry, as each use adds one key to the list instead of replacing a
    // value. Help and expected text both take the key names from keyNameList, so the two cannot
    // disagree.
    add({.name = "--key",
         .valueName = "N:KEY",
         .help = std::string("Headless: put KEY into the key queue just before poll N (the "
                             "menu's first poll is 0); KEY is ") +
                 keyNameList + "; give --key once per key",
         .expected = std::string("N:KEY with KEY ") + keyNameList,
         .beforeGot = "; ",
         .read = readKey,
         .frontEnds = forHeadless,
         .repeatable = true,
         .onPage = true});
    add({.name = "--polls",
         .valueName = "N",
         .help = "Headless: stop when about to make poll N, then write the screenshot. Without "
                 "it, once the --key script (if any) is used up, the run stops when a figure is "
                 "drawn whole (with --record: drawn, held and erased), or with status 2 when the "
                 "program waits for a key",
         .expected = "a whole number",
         .read = readPolls,
         .frontEnds = forHeadless,
         .onPage = true});
    add({.name = "--screenshot",
         .valueName = "FILE.png",
         .help = "Headless: write the screen as a PNG at the stop or after an error report",
         .expected = "a file name ending in .png",
         .read = readScreenshot,
         .frontEnds = forHeadless});
    add({.name = "--svg",
         .valueName = "FILE.svg",
         .help = "Headless: write the figure on the screen as an SVG of its points and lines, in "
                 "drawing order, at the stop or after an error report (FILE.svgz: compressed)",
         .expected = "a file name ending in .svg or .svgz",
         .read = readSvg,
         .frontEnds = forHeadless});
    add({.name = "--output-scale",
         .valueName = "N",
         .help = "Screenshots (--screenshot, F12), recordings and SVGs at 4:3, N times 320 "
                 "pixels wide, 1 to 10, scaled as the window scales the picture; 0 is the "
                 "screen's own 320 x 200 pixels, the default of --screenshot and --record (F12 "
                 "keeps the shape on show: 4:3 at the largest N the window's picture holds, at "
                 "least 2)",
         .expected = "a whole number from 0 to 10",
         .read = readOutputScale,
         .onPage = true});
    add({.name = "--speed",
         .valueName = "X|max",
         .help = "Pace of drawing, 0.25 to 20 times the normal (the default 1), or max",
         .expected = "a number from 0.25 to 20 or max",
         .read = readSpeed,
         .onPage = true});
    // The front ends are bits joined with |; headless is left out, as it has no display to pace.
    add({.name = "--present-rate",
         .valueName = "N|display",
         .help = "How often a figure being drawn is shown: N times a second (1 to 240), or "
                 "display, at every frame of the display (the default in a window and the web "
                 "page; a screensaver shows 20)",
         .expected = "a whole number from 1 to 240 or display",
         .read = readPresentRate,
         .frontEnds = forWindow | forScreensaver | forTerminal,
         .onPage = true});
    add({.name = "--scale",
         .valueName = "N",
         .help = "Window: screen pixels per picture pixel, 1 to 16 (by default as large as fits "
                 "the display)",
         .expected = "a whole number from 1 to 16",
         .read = readScale,
         .frontEnds = forWindow});
    // The only flag that is also a page parameter, and the only one with an expected text: 1 or 0.
    add({.name = "--square-pixels",
         .help = "Window: square pixels instead of the 4:3 picture of the original tube",
         .expected = "1 or 0",
         .flag = &HostOptions::squarePixels,
         .frontEnds = forWindow | forScreensaver,
         .onPage = true});
    add({.name = "--fullscreen",
         .help = "Window: start in full screen (Alt+Enter toggles)",
         .flag = &HostOptions::fullscreen,
         .frontEnds = forWindow});
    add({.name = "--terminal-mode",
         .valueName = "auto|symbols|sixels|kitty|iterm2",
         .help = "Terminal: how the picture is drawn; auto (the default) asks the terminal",
         .expected = "auto, symbols, sixels, kitty or iterm2",
         .read = readTerminalMode,
         .frontEnds = forTerminal});
    add({.name = "--record",
         .valueName = "FILE.gif",
         .help = "Record what the screen shows as an animated GIF",
         .expected = "a file name ending in .gif",
         .read = readRecord});
    add({.name = "--record-every",
         .valueName = "K",
         .help = "A GIF frame every K polls when headless, every K-th picture shown in a window "
                 "or terminal (K >= 1, the default 1)",
         .expected = "a whole number of 1 or more",
         .read = readRecordEvery});
    add({.name = "--kind",
         .valueName = "1|2|3|random",
         .help = "Skip the menu: draw figures of this kind (1 Line, 2 Angle, 3 TriAng) or of a "
                 "random one, as if its key was pressed at the menu; Esc still goes back to it",
         .expected = "1, 2, 3 or random",
         .read = readKind,
         .onPage = true});
    add({.name = "--figure",
         .valueName = "N",
         .help = "Begin with the N-th figure (1 to 1000000000) that a run of --kind draws from "
                 "its start time, at once (figure N + 2097152 is figure N again); headless "
                 "--polls and --key count from its first step",
         .expected = "a whole number from 1 to 1000000000",
         .read = readFigure,
         .onPage = true});
    add({.name = "--screensaver",
         .help = "Run as a screensaver: draw figures of a random kind (or of --kind) in a "
                 "full-screen window, or where --root, --window-id or XSCREENSAVER_WINDOW say; "
                 "SIGTERM ends it, and in its own window so does a key, a click or a mouse move",
         .flag = &HostOptions::screensaver,
         .frontEnds = forScreensaver});
    // X screensavers are customarily given -root and -window-id with one dash. oneDashToo marks
    // the entries that allow this; optionNamed itself matches just the two-dash names.
    add({.name = "--root",
         .help = "Screensaver: draw into the root window",
         .flag = &HostOptions::rootWindow,
         .frontEnds = forScreensaver,
         .oneDashToo = true});
    add({.name = "--window-id",
         .valueName = "ID",
         .help = "Screensaver: draw into the X window with this id (decimal or 0x hex)",
         .expected = "an X window id",
         .read = readWindowId,
         .frontEnds = forScreensaver,
         .oneDashToo = true});
    return table;
}
}  // namespace

// Built once, at the first call, and never changed afterwards, so pointers to its entries stay
// valid while the program runs.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = declaredOptions();
    return table;
}

// Takes the name alone, dashes included and in full: "--kind" is found, while "--kind=2" and
// "--ki" give nullptr.
const OptionSpec* optionNamed(std::string_view name) {
    for (const OptionSpec& option : optionTable()) {
        // Without the check for an empty shortName, an empty `name` would match --version, the
        // first entry that has no short name.
        if (name == option.name || (!option.shortName.empty() && name == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

// Drops every leading dash but keeps those inside: "--start-time" becomes "start-time". The result
// is a view of the option's own name, not a copy, so it must not outlive that text.
std::string_view pageParameterName(const OptionSpec& option) {
    std::string_view name = option.name;
    while (name.starts_with('-'))
        name.remove_prefix(1);
    return name;
}

// Expects the name without dashes, so "kind" is found and "--kind" is not. An option that is not
// onPage gives nullptr just like an unknown one: "record" is refused here although optionNamed
// knows "--record".
const OptionSpec* pageParameterNamed(std::string_view name) {
    for (const OptionSpec& option : optionTable()) {
        if (option.onPage && pageParameterName(option) == name) return &option;
    }
    return nullptr;
}

}  // namespace linefigs
