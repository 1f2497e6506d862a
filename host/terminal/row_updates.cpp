/*
 * Compares a printed picture with the rows last sent and writes only what differs. update()
 * matches rows by position and text; splitCells() runs a changed row's SGR sequences through
 * Attributes, so that each cell points at a normalised parameter string. sendChanges() then
 * compares cells by character and by that string, and hands the row to sendRow() when the cells
 * cannot be paired. The rows kept stand for what is on the screen, so the output must reach the
 * terminal complete and in order, and forget() must be called when something else changes those
 * rows.
 */
#include "host/terminal/row_updates.h"

#include <array>
#include <cstdint>

namespace {
constexpr std::string_view resetAttributes = "\x1b[0m";
// Unchanged cells up to this many between two changed runs are sent again
// rather than paying for a cursor move and the attributes of a new run.
constexpr std::size_t mergeGap = 4;

// The attributes an SGR sequence can set, as chafa uses them.
struct Attributes {
    std::string foreground;
    std::string background;
    bool bold = false;
    bool inverse = false;
    std::string other;

    // "38;2;r;g;b", "38;5;n", "38:2::r:g:b" or a plain colour number.
    template <std::size_t N>
    static bool takeColour(const std::array<std::string_view, N>& tokens, std::size_t count,
                           std::size_t& i, std::string& into) {
        // On success `i` is left on the last token used, so the caller's ++i reaches the next one:
        // for 38, 5, 196, 1 it goes from 0 to 2, `into` becomes "38;5;196", and 1 is read as bold.
        // On failure `i` and `into` are untouched and the token ends up in `other`.
        const std::string_view t = tokens[i];
        if (t.find(':') != std::string_view::npos) {
            into.assign(t);
            return true;
        }
        std::size_t length = 1;
        if (i + 1 < count && tokens[i + 1] == "2") length = 5;
        if (i + 1 < count && tokens[i + 1] == "5") length = 3;
        if (length == 1 || i + length > count) return false;
        into.clear();
        for (std::size_t k = 0; k < length; ++k) {
            if (k > 0) into += ';';
            into += tokens[i + k];
        }
        i += length - 1;
        return true;
    }

    // False when the sequence has more parameters than any chafa writes.
    bool apply(std::string_view parameters) {
        std::array<std::string_view, 32> tokens{};
        std::size_t count = 0;
        std::size_t start = 0;
        for (;;) {
            // A 33rd parameter fails the sequence, which makes splitCells() give up on the row, so
            // it is sent whole.
            if (count == tokens.size()) return false;
            const std::size_t semicolon = parameters.find(';', start);
            tokens[count++] = parameters.substr(start, semicolon - start);
            if (semicolon == std::string_view::npos) break;
            start = semicolon + 1;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view t = tokens[i];
            const bool colour = t.size() >= 2 && (t.starts_with("38") || t.starts_with("48")) &&
                                (t.size() == 2 || t[2] == ':');
            // Stays -1 for a token that is not one to three digits, such as "4:3"; unless it is a
            // colour, it is kept in `other`.
            int number = -1;
            if (!t.empty() && t.size() <= 3 && t.find_first_not_of("0123456789") == t.npos) {
                number = 0;
                for (const char c : t)
                    number = number * 10 + (c - '0');
            }
            // An empty parameter means 0, so "\x1b[m" resets too. In "0;1" the reset comes first
            // and bold survives it.
            if (t.empty() || number == 0) {
                *this = Attributes{};
            } else if (colour &&
                       takeColour(tokens, count, i, t[0] == '3' ? foreground : background)) {
            } else if (number == 1) {
                bold = true;
            } else if (number == 22) {
                bold = false;
            } else if (number == 7) {
                inverse = true;
            } else if (number == 27) {
                inverse = false;
            } else if ((number >= 30 && number <= 37) || (number >= 90 && number <= 97)) {
                foreground.assign(t);
            } else if (number == 39) {
                foreground.clear();
            } else if ((number >= 40 && number <= 47) || (number >= 100 && number <= 107)) {
                background.assign(t);
            } else if (number == 49) {
                background.clear();
            } else {
                // Unknown parameters pile up in order until a reset: 4 and then 24 give ";4;24",
                // which still leads to the same state when replayed. parameters() drops the
                // leading semicolon.
                other += ';';
                other += t;
            }
        }
        return true;
    }

    // The parameters that set these attributes after a reset.
    std::string parameters() const {
        // The fixed order makes equal attributes equal strings however they were set: "31;1" and
        // "1;31" both give "1;31". Comparing cells relies on this.
        std::string p;
        const auto add = [&p](std::string_view part) {
            if (part.empty()) return;
            if (!p.empty()) p += ';';
            p += part;
        };
        if (bold) add("1");
        if (inverse) add("7");
        add(foreground);
        add(background);
        if (!other.empty()) add(std::string_view(other).substr(1));
        return p;
    }
};

// Bytes of the UTF-8 character that starts with `lead`; 0 if it cannot start one.
std::size_t characterLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xe0) == 0xc0) return 2;
    if ((lead & 0xf0) == 0xe0) return 3;
    if ((lead & 0xf8) == 0xf0) return 4;
    return 0;
}
}  // namespace

void appendCursorMove(std::string& out, int column, int row) {
    // The terminal wants the row first and counts from 1: column 4, row 2 gives "\x1b[3;5H".
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

std::optional<PrintedRow> splitCells(std::string_view row) {
    PrintedRow printed;
    // Entry 0 is the reset state, for cells that come before any SGR sequence; back() below also
    // needs an entry to be there.
    printed.attributes.emplace_back();
    Attributes attributes;
    std::size_t i = 0;
    while (i < row.size()) {
        const auto byte = static_cast<std::uint8_t>(row[i]);
        if (byte == 0x1b) {
            if (i + 1 >= row.size() || row[i + 1] != '[') return std::nullopt;
            std::size_t j = i + 2;
            while (j < row.size() && row[j] >= 0x30 && row[j] <= 0x3f)
                ++j;
            if (j >= row.size() || row[j] != 'm') return std::nullopt;
            if (!attributes.apply(row.substr(i + 2, j - i - 2))) return std::nullopt;
            std::string now = attributes.parameters();
            // Only neighbours are compared, so the same string may appear twice in the table.
            // Cells must be compared by the string, not by its index.
            if (now != printed.attributes.back()) printed.attributes.push_back(std::move(now));
            i = j + 1;
            continue;
        }
        // Control characters and wide characters would not fill one cell each.
        const std::size_t length = characterLength(byte);
        // The bound on i + length is also what allows row[i + 1] to be read below.
        if (byte < 0x20 || byte == 0x7f || length == 0 || length == 4 || i + length > row.size()) {
            return std::nullopt;
        }
        if (length == 3) {
            const auto b1 = static_cast<std::uint8_t>(row[i + 1]);
            // U+3000 to U+D7FF: CJK and Hangul, two columns wide.
            if (byte >= 0xe3 && byte <= 0xed && !(byte == 0xed && b1 >= 0xa0)) return std::nullopt;
        }
        // Offsets stay valid when the row's text is copied and moved into shown_, where views
        // might not.
        printed.cells.push_back({i, i + length, printed.attributes.size() - 1});
        i += length;
    }
    return printed;
}

int RowUpdates::update(std::string_view frame, int left, int top, std::string& out) {
    // At a new position none of the kept rows is in place, so every row is sent again. The old
    // position is not erased here.
    if (left != left_ || top != top_) {
        shown_.clear();
        left_ = left;
        top_ = top;
    }
    int changed = 0;
    std::size_t index = 0;
    std::size_t start = 0;
    bool sentAny = false;
    // A final '\n' adds no empty row: "a\nb\n" is two rows.
    while (start < frame.size()) {
        std::size_t end = frame.find('\n', start);
        if (end == std::string_view::npos) end = frame.size();
        const std::string_view text = frame.substr(start, end - start);
        start = end + 1;
        const int y = top + static_cast<int>(index);
        if (index < shown_.size() && shown_[index].text == text) {
            ++index;
            continue;
        }
        Row row{std::string(text), splitCells(text)};
        // A row whose text differs only in redundant SGR sequences counts as changed but may
        // append nothing; then no closing reset is needed.
        const std::size_t before = out.size();
        if (index < shown_.size()) {
            sendChanges(shown_[index], row, left, y, out);
            shown_[index] = std::move(row);
        } else {
            sendRow(row, left, y, out);
            shown_.push_back(std::move(row));
        }
        sentAny = sentAny || out.size() != before;
        ++index;
        ++changed;
    }
    // Forgets rows the new picture no longer has, without erasing them; if it grows again they are
    // sent whole.
    shown_.resize(index);
    // Whatever is sent next must not find attributes left set.
    if (sentAny) out += resetAttributes;
    return changed;
}

void RowUpdates::sendRow(const Row& row, int left, int y, std::string& out) const {
    // The reset is needed because the row's text assumes it starts from no attributes, while the
    // row sent before may have left some set.
    appendCursorMove(out, left, y);
    out += resetAttributes;
    out += row.text;
}

void RowUpdates::sendChanges(const Row& before, const Row& now, int left, int y,
                             std::string& out) const {
    // With equal counts, cell k of both rows lies in column left + k, which is what allows them to
    // be compared by index.
    if (!before.cells || !now.cells || before.cells->cells.size() != now.cells->cells.size()) {
        sendRow(now, left, y, out);
        return;
    }
    const PrintedRow& wasRow = *before.cells;
    const PrintedRow& isRow = *now.cells;
    const std::vector<PrintedCell>& was = wasRow.cells;
    const std::vector<PrintedCell>& is = isRow.cells;
    const auto same = [&](std::size_t k) {
        const PrintedCell& a = was[k];
        const PrintedCell& b = is[k];
        return std::string_view(before.text).substr(a.glyph, a.end - a.glyph) ==
                   std::string_view(now.text).substr(b.glyph, b.end - b.glyph) &&
               wasRow.attributesOf(k) == isRow.attributesOf(k);
    };
    const std::size_t count = is.size();
    std::size_t k = 0;
    while (k < count) {
        if (same(k)) {
            ++k;
            continue;
        }
        // A run of changed cells, taking in short unchanged gaps.
        const std::size_t first = k;
        std::size_t last = k;
        std::size_t gap = 0;
        // If cells 2 and 7 changed, the four between them are taken in and one run covers 2 to 7.
        // If 2 and 8 changed, the fifth unchanged cell ends the search and the run is cell 2
        // alone.
        for (++k; k < count && gap <= mergeGap; ++k) {
            if (same(k)) {
                ++gap;
            } else {
                last = k;
                gap = 0;
            }
        }
        // Goes back to just after the last changed cell, leaving the trailing unchanged ones out
        // of the run.
        k = last + 1;
        appendCursorMove(out, left + static_cast<int>(first), y);
        // The leading 0 clears what an earlier run left set: "1;31" is sent as "\x1b[0;1;31m".
        out += "\x1b[0";
        if (const std::string_view set = isRow.attributesOf(first); !set.empty()) {
            out += ';';
            out += set;
        }
        out += 'm';
        // The first cell's own attribute changes are in the sequence above;
        // the cells after it carry theirs.
        out.append(now.text, is[first].glyph, is[last].end - is[first].glyph);
    }
}
