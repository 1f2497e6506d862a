/*
 * Turns the raw bytes a terminal sends back into a TerminalAnswers, and builds the question about
 * its 16 pens. readAnswers walks the input once from the front: a reply it recognises is consumed
 * whole and sets fields, and other bytes go to `rest` in their order, so keys typed meanwhile
 * survive. It keeps no state between calls, so a caller can run it again on a growing buffer until
 * `complete` is set. The helpers above it mark unreadable numbers and shades as -1 instead of
 * failing.
 */
#include "host/terminal/terminal_answers.h"

#include <charconv>
#include <vector>

namespace linefigs {

namespace {
// The 31 must stay the same as the i=31 in abilityQuestion, or the reply is taken for typed input.
constexpr std::string_view graphicsAnswer = "\x1b_Gi=31;";
constexpr std::string_view attributesAnswer = "\x1b[?";
constexpr std::string_view penAnswer = "\x1b]4;";

// Whether `number` is one of the ';'-separated parameters.
bool hasParameter(std::string_view parameters, std::string_view number) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = parameters.find(';', start);
        // Whole parameters are compared as text, so "4" is not found in "14;24".
        if (parameters.substr(start, end - start) == number) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

// The ';'-separated numbers; an empty or unreadable one is -1.
std::vector<int> numbers(std::string_view parameters) {
    std::vector<int> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(parameters.find(';', start), parameters.size());
        int value = -1;
        const char* first = parameters.data() + start;
        const char* last = parameters.data() + end;
        // An empty field parses nothing and keeps -1; trailing characters or a number too large
        // for int also give -1. The list has at least one entry, even for empty input.
        if (std::from_chars(first, last, value).ptr != last) value = -1;
        values.push_back(value);
        if (end == parameters.size()) return values;
        start = end + 1;
    }
}

// One channel of an X colour "rgb:" field: 1 to 4 hex digits, scaled to 0-255.
int channel(std::string_view hex) {
    if (hex.empty() || hex.size() > 4) return -1;
    unsigned value = 0;
    if (std::from_chars(hex.data(), hex.data() + hex.size(), value, 16).ptr !=
        hex.data() + hex.size()) {
        return -1;
    }
    // The largest value for this many digits, so that full scale is 255 at any length: "8" gives
    // (8 * 255 + 7) / 15 = 136, "8000" gives 128.
    const unsigned top = (1u << (4 * hex.size())) - 1;
    return static_cast<int>((value * 255 + top / 2) / top);
}

// "rgb:RRRR/GGGG/BBBB" as 0xRRGGBB, or -1.
std::int32_t shade(std::string_view answer) {
    if (!answer.starts_with("rgb:")) return -1;
    answer.remove_prefix(4);
    std::int32_t rgb = 0;
    for (int k = 0; k < 3; ++k) {
        // The last channel takes all that is left, so a fourth field makes it unreadable and the
        // result -1.
        const std::size_t slash = k < 2 ? answer.find('/') : answer.size();
        if (slash == std::string_view::npos) return -1;
        const int c = channel(answer.substr(0, slash));
        if (c < 0) return -1;
        rgb = rgb << 8 | c;
        // After the last channel slash + 1 is one past the end, and remove_prefix must not go
        // beyond the size.
        answer.remove_prefix(std::min(answer.size(), slash + 1));
    }
    return rgb;
}
}  // namespace

std::string penQuestion() {
    std::string question;
    for (int pen = 0; pen < 16; ++pen)
        question += "\x1b]4;" + std::to_string(pen) + ";?\x1b\\";
    // The attributes request goes last: its reply sets `complete`, which ends the wait, so the pen
    // replies should come before it.
    return question + "\x1b[c";
}

TerminalAnswers readAnswers(std::string_view input) {
    TerminalAnswers answers;
    std::size_t i = 0;
    while (i < input.size()) {
        const std::string_view at = input.substr(i);
        if (at.starts_with(graphicsAnswer)) {
            const std::size_t end = at.find("\x1b\\");
            // A reply cut off before its end stops the walk, and its bytes go to `rest` below.
            if (end == std::string_view::npos) break;
            answers.kitty = at.substr(graphicsAnswer.size(), end - graphicsAnswer.size()) == "OK";
            i += end + 2;
            continue;
        }
        if (at.starts_with(penAnswer)) {
            // Ended by ST or by BEL, as the terminal likes.
            const std::size_t end = std::min(at.find("\x1b\\"), at.find('\a'));
            if (end == std::string_view::npos) break;
            const std::string_view body = at.substr(penAnswer.size(), end - penAnswer.size());
            const std::size_t semicolon = body.find(';');
            const int pen =
                semicolon == std::string_view::npos ? -1 : numbers(body.substr(0, semicolon))[0];
            if (pen >= 0 && pen < 16) answers.pens[pen] = shade(body.substr(semicolon + 1));
            i += end + (at[end] == '\a' ? 1 : 2);
            continue;
        }
        if (at.starts_with(attributesAnswer)) {
            std::size_t end = attributesAnswer.size();
            // Both replies with this prefix are told apart by the letter after the parameters, 'c'
            // or 'S'. With another letter, or none yet, the bytes fall through to `rest`.
            while (end < at.size() && ((at[end] >= '0' && at[end] <= '9') || at[end] == ';'))
                ++end;
            const std::string_view parameters =
                at.substr(attributesAnswer.size(), end - attributesAnswer.size());
            if (end < at.size() && at[end] == 'c') {
                answers.complete = true;
                // 4 after the class (the first parameter) means sixels.
                const std::size_t classEnd = parameters.find(';');
                // "62;4;22" has sixels; a lone "4" is the class and does not count.
                answers.sixels = classEnd != std::string_view::npos &&
                                 hasParameter(parameters.substr(classEnd + 1), "4");
                i += end + 1;
                continue;
            }
            if (end < at.size() && at[end] == 'S') {
                // The sixel geometry (attribute 2) read with success (status 0): width; height.
                const std::vector<int> v = numbers(parameters);
                // "2;0;800;600" sets 800 x 600; a refusal leaves 0 x 0 but is still consumed.
                if (v.size() == 4 && v[0] == 2 && v[1] == 0 && v[2] > 0 && v[3] > 0) {
                    answers.sixelWidth = v[2];
                    answers.sixelHeight = v[3];
                }
                i += end + 1;
                continue;
            }
        }
        answers.rest += input[i];
        ++i;
    }
    if (i < input.size()) answers.rest.append(input.substr(i));
    return answers;
}

}  // namespace linefigs
