/*
 * Turns the command line into a filled MkdataOptions and prints the help. A loop splits each
 * argument into an option name and its value, checks the name against a table and hands both to a
 * setter, which parses the text strictly and stores it. Checks that depend on several options,
 * such as the curve names and the cusp count, wait until the loop is over, because the options may
 * come in any order. Bad input prints one line to standard error and ends the parse with an empty
 * result, so the caller never sees half-filled options.
 */
#include "mkdata_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/data_messages/shown_text.h"

namespace linefigs {

namespace {

// Curve counts (petals, cusps, turns) beyond this are finer than 360 samples
// can show.
constexpr int largestCount = 100;

// The number must use up the whole text: "12" passes, while "12x", " 12", "+12" and an empty text
// do not. A number too large for an int is refused as well and leaves out as it was.
bool parseInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The range is tested after out has been written, so a refused 101 stays in out. That does no harm
// as long as the caller drops the options on failure, as parseMkdataOptions does.
bool parseCount(std::string_view text, int& out) {
    return parseInt(text, out) && out >= 1 && out <= largestCount;
}

// For an unsigned type from_chars knows no minus sign, so "-1" is refused instead of wrapping
// round to a huge seed.
bool parseUnsigned(std::string_view text, unsigned& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// A finite number: "inf" and "nan" would put every point nowhere.
bool parseReal(std::string_view text, double& out) {
    // from_chars reads a point as the decimal sign whatever the locale, and takes exponents such
    // as "1e2".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool knownCurve(std::string_view name) {
    for (const CurveInfo& info : curveList()) {
        if (info.name == name) return true;
    }
    return false;
}

// Returns false in every case, so that a caller returning bool can report and give up in one
// expression.
bool fail(const std::string& what, std::string_view value, std::string_view expected = {}) {
    const std::string hint = expected.empty() ? "see --help" : "expected " + std::string(expected);
    // What was typed comes back escaped, so that no byte of it is a command to the terminal.
    const std::string shown = shownText(value);
    std::fprintf(stderr, "linefigs-mkdata: %s: '%s' (%s)\n", what.c_str(), shown.c_str(),
                 hint.c_str());
    return false;
}

// What a value of `option` must be, for the complaint about a bad one.
std::string_view expectedValue(std::string_view option) {
    // These texts repeat the limits tested in applyValue and largestCount, so they must change
    // together with them.
    if (option == "--k" || option == "--inner-k" || option == "--a" || option == "--b")
        return "a whole number from 1 to 100";
    if (option == "--seed" || option == "--inner-seed") return "a whole number of 0 or more";
    if (option == "--inner-scale" || option == "--aspect") return "a number above 0";
    if (option == "--margin") return "a number of pixels from 0 to below 99.5";
    return "a number";
}

// Applies one option that takes a value; false after reporting a bad one.
bool applyValue(MkdataOptions& o, std::string_view option, std::string_view value) {
    bool ok = true;
    if (option == "--curve") {
        o.outerCurve = value;
    } else if (option == "--inner") {
        o.innerCurve = value;
    } else if (option == "--k") {
        // An option without "inner" in its name sets both curves, and values are applied in the
        // order typed: "--k 5 --inner-k 4" ends with 5 for the outer curve and 4 for the inner
        // one.
        ok = parseCount(value, o.outer.k) && parseCount(value, o.inner.k);
    } else if (option == "--inner-k") {
        ok = parseCount(value, o.inner.k);
    } else if (option == "--a") {
        ok = parseCount(value, o.outer.a) && parseCount(value, o.inner.a);
    } else if (option == "--b") {
        ok = parseCount(value, o.outer.b) && parseCount(value, o.inner.b);
    } else if (option == "--phase") {
        ok = parseReal(value, o.outer.phase) && parseReal(value, o.inner.phase);
    } else if (option == "--seed") {
        ok = parseUnsigned(value, o.outer.seed) && parseUnsigned(value, o.inner.seed);
    } else if (option == "--inner-seed") {
        ok = parseUnsigned(value, o.inner.seed);
    } else if (option == "--inner-scale") {
        ok = parseReal(value, o.innerScale) && o.innerScale > 0;
    } else if (option == "--inner-turn") {
        ok = parseReal(value, o.innerTurn);
    } else if (option == "--margin") {
        // The curve's half height is 99.5 pixels less the margin.
        ok = parseReal(value, o.margin) && o.margin >= 0 && o.margin < 99.5;
    } else if (option == "--aspect") {
        ok = parseReal(value, o.aspect) && o.aspect > 0;
    } else if (option == "-o" || option == "--output") {
        o.output = value;
    } else {
        return fail("unknown option", option);
    }
    // fail() runs only when ok is false, and its false then becomes the result.
    return ok || fail("bad value for " + std::string(option), value, expectedValue(option));
}

// Must hold the same names as the chain in applyValue. A name missing here is refused before it
// gets there, and one found only here ends in that chain's last branch.
constexpr std::string_view valueOptions[] = {
    "--curve",      "--inner",  "--k",      "--inner-k",    "--a",
    "--b",          "--phase",  "--seed",   "--inner-seed", "--inner-scale",
    "--inner-turn", "--margin", "--aspect", "-o",           "--output"};

bool takesValue(std::string_view option) {
    for (std::string_view known : valueOptions) {
        if (option == known) return true;
    }
    return false;
}

}  // namespace

std::optional<MkdataOptions> parseMkdataOptions(int argc, char** argv) {
    MkdataOptions options;
    bool curveGiven = false;
    bool innerKGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Help wins at once: what follows is not looked at, though a mistake before it has already
        // been reported.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::string_view value;
            const auto equals = arg.find('=');
            // Without an equals sign find() gives npos, and substr then yields the whole argument.
            // Only the first sign splits, so "--output=a=b" names the file "a=b".
            const std::string_view name = arg.substr(0, equals);
            if (!takesValue(name)) {
                fail("unknown option", name);
                return std::nullopt;
            }
            if (equals != std::string_view::npos) {
                // The value has to be cut out before arg is shortened to the bare name, which the
                // code below compares.
                value = arg.substr(equals + 1);
                arg = name;
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like, so "--inner-turn -30" works;
                // stepping i keeps it from being read again as an option.
                value = argv[++i];
            } else {
                fail("missing value for", arg);
                return std::nullopt;
            }
            if (!applyValue(options, arg, value)) return std::nullopt;
            innerKGiven = innerKGiven || arg == "--inner-k";
            continue;
        }
        // outerCurve starts out as "circle", so its content cannot tell whether a curve was named;
        // the flag does.
        if (curveGiven) {
            fail("more than one curve", arg);
            return std::nullopt;
        }
        options.outerCurve = arg;
        curveGiven = true;
    }
    for (const std::string& name : {options.outerCurve, options.innerCurve}) {
        // An empty inner name stands for the outer curve, which this loop checks anyway.
        if (!name.empty() && !knownCurve(name)) {
            fail("unknown curve", name);
            return std::nullopt;
        }
    }
    // With two cusps a hypocycloid is a straight line.
    const std::string& innerName =
        options.innerCurve.empty() ? options.outerCurve : options.innerCurve;
    if (options.outerCurve == "hypocycloid" && options.outer.k < 3) {
        fail("bad value for --k", std::to_string(options.outer.k), "3 or more for a hypocycloid");
        return std::nullopt;
    }
    if (innerName == "hypocycloid" && options.inner.k < 3) {
        // Names the option that was typed: "circle --inner hypocycloid --k 2" passes the outer
        // check, fails here with an inner k of 2, and blames --k because --inner-k was not given.
        fail(innerKGiven ? "bad value for --inner-k" : "bad value for --k",
             std::to_string(options.inner.k), "3 or more for a hypocycloid");
        return std::nullopt;
    }
    return options;
}

// The defaults and limits in this text are typed by hand and must follow MkdataOptions,
// CurveParameters and the checks in applyValue.
void printMkdataHelp() {
    std::printf(
        "Usage: linefigs-mkdata [OPTIONS] [CURVE]\n"
        "Writes a coordinate file for linefigs: 360 records \"xa,xb,ya,yb\", one per\n"
        "degree of a closed curve, each ended by CR LF, scaled to the 320 x 200 screen.\n"
        "The B columns (XB, YB) carry the first point of every figure; the A columns\n"
        "(XA, YA) join in for the others, some of them at half speed.\n"
        "\n"
        "Options:\n"
        "  CURVE, --curve NAME  curve of the B columns (default circle)\n"
        "  --inner NAME         curve of the A columns (default: the same)\n"
        "  --inner-scale R      size of the A curve against the B curve (default 1)\n"
        "  --inner-turn DEG     turns the A curve about the centre (default 0)\n"
        "  --k N                petals or cusps, 1 to 100 (default 3); --inner-k N for\n"
        "                       the A curve\n"
        "  --a N, --b N         lissajous turns in x and y, 1 to 100 (default 3 and 2)\n"
        "  --phase DEG          lissajous phase (default 90)\n"
        "  --seed N             harmonic coefficients (default 1); --inner-seed N\n"
        "  --margin PIXELS      room kept at the screen's edges, below 99.5 (default 4)\n"
        "  --aspect R           pixel height over width, to keep shapes round on a 4:3\n"
        "                       picture (default 1.2)\n"
        "  -o, --output FILE    write to FILE instead of standard output\n"
        "  -h, --help           this text\n"
        "\n"
        "Curves:\n");
    for (const CurveInfo& info : curveList()) {
        // A string_view need not end in a null character, so each length is passed as the
        // precision, which printf wants as an int. Names are padded to 12 columns to line up the
        // descriptions.
        std::printf("  %-12.*s %.*s\n", static_cast<int>(info.name.size()), info.name.data(),
                    static_cast<int>(info.description.size()), info.description.data());
    }
    std::printf(
        "\n"
        "The data/str4.DAT that comes with linefigs was made with:\n"
        "  linefigs-mkdata circle --inner rose --k 2 --inner-scale 0.9 -o data/str4.DAT\n"
        "(a circle for the first point of each figure and a four-petal rose for the\n"
        "others: smooth envelopes, and every figure kind keeps its own character).\n");
}

}  // namespace linefigs
