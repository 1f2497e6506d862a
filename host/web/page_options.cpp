/*
 * Turns the address's query into run options, or into one sentence saying which parameter was
 * refused. parsePageQuery cuts the query at each ampersand, decodes name and value, and tries the
 * option table before the page's own scale and data. The first bad parameter ends the parse, so
 * half-read options are never returned. The two helpers at the end reduce a URL or a name to a
 * single file name.
 */
#include "host/web/page_options.h"

#include <algorithm>
#include <optional>

#include "host/options/option_table.h"

namespace linefigs {

namespace {
std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Form encoding: "+" is a space and "%HH" a byte; a stray "%" stands for itself.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) &&
                   hexDigit(text[i + 2])) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign. It goes straight to the output, so it is
            // not read again as a space.
            out += static_cast<char>(*hexDigit(text[i + 1]) * 16 + *hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// A flag given bare ("?square-pixels") or with a yes/no value.
std::optional<bool> flagValue(std::string_view value) {
    if (value.empty() || value == "1" || value == "true" || value == "yes") return true;
    if (value == "0" || value == "false" || value == "no") return false;
    return std::nullopt;
}

PageOptionsResult bad(const std::string& name, const std::string& value,
                      const std::string& expected) {
    return {std::nullopt, "The address gives " + name + "=" + value + ", but " + name + " takes " +
                              expected + "."};
}

bool isControl(char c) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and count
    // as control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// A byte as the address writes it: "%00".
std::string escapedByte(char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    return {'%', digits[byte >> 4], digits[byte & 0xF]};
}

// A parameter as the address gives it, any raw control byte written as %HH.
std::string asWritten(std::string_view part) {
    std::string out;
    for (const char c : part)
        out += isControl(c) ? escapedByte(c) : std::string(1, c);
    return out;
}
}  // namespace

PageOptionsResult parsePageQuery(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    PageOptions options;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // The last part has no ampersand after it; emptying the query then ends the loop.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        // Without "=", eq is npos and the whole part is the name.
        const std::string name = decoded(part.substr(0, eq));
        const std::string value =
            eq == std::string_view::npos ? std::string{} : decoded(part.substr(eq + 1));
        // Searched after decoding, so "%00" is caught as well as a raw control byte, in the name
        // or the value.
        const std::string both = name + value;
        if (const auto control = std::find_if(both.begin(), both.end(), isControl);
            control != both.end()) {
            return {std::nullopt, "The address gives " + asWritten(part) +
                                      ", but no parameter may hold a control character (here " +
                                      escapedByte(*control) + ")."};
        }

        // A name known neither to the table nor to the branches below is passed over without an
        // error.
        if (const OptionSpec* option = pageParameterNamed(name)) {
            if (option->flag != nullptr) {
                const std::optional<bool> on = flagValue(value);
                if (!on) return bad(name, value, option->expected);
                options.host.*option->flag = *on;
            } else if (option->read(value, options.host) != ValueReading::Taken) {
                return bad(name, value, option->expected);
            }
        } else if (name == "scale") {
            // Only the one-to-one picture is a scale of its own; the page fits the rest.
            if (value != "1") return bad(name, value, "only 1");
            options.oneToOne = true;
        } else if (name == "data") {
            if (value.empty()) return bad(name, value, "the address of a coordinate file");
            options.dataUrl = value;
        }
    }
    // Checked only after the loop, because figure and kind may come in either order.
    if (options.host.figure && options.host.kind == KindChoice::Menu) {
        return {std::nullopt, "The address gives figure=" + std::to_string(*options.host.figure) +
                                  " without kind; figures are counted in a run of one kind, "
                                  "kind=1, 2, 3 or random."};
    }
    return {std::move(options), {}};
}

std::string fileNameOfUrl(std::string_view url) {
    // The query goes first, since it may hold slashes of its own: "a/b.DAT?x=c/d" gives "b.DAT".
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = url.rfind('/');
    if (slash != std::string_view::npos) url.remove_prefix(slash + 1);
    // As the address writes it: what a server names "my%20curve.DAT" is its business.
    return userFileName(url);
}

std::string userFileName(std::string_view name) {
    std::string kept(name);
    std::replace(kept.begin(), kept.end(), '/', '_');
    // These three cannot name a file. An address ending in a slash arrives here empty and so
    // becomes str4.DAT, while "../x" has already turned into ".._x" and is kept.
    if (kept.empty() || kept == "." || kept == "..") return "str4.DAT";
    return kept;
}

}  // namespace linefigs
