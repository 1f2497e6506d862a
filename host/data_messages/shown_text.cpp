#include "host/data_messages/shown_text.h"

#include <cstdio>

#include "host/system/files.h"

namespace linefigs {

namespace {
// The length of the UTF-8 sequence that starts `text`, or 0 when it is none
// or encodes a C1 control (U+0080 to U+009F), which some terminals obey.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF are not text.
    const unsigned char second = byte(1);
    if (lead == 0xC2 && second < 0xA0) return 0;
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second >= 0xA0) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second >= 0x90) return 0;
    return length;
}
}  // namespace

std::string shownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 32 && byte < 127) {
            // Where a backslash separates folders (Windows) every path has
            // them, and a doubled one would show a path no one typed.
            if (byte == '\\' && !isPathSeparator('\\')) shown += '\\';
            shown += text[i++];
        } else if (byte == '\t') {
            shown += "\\t";
            ++i;
        } else if (byte == '\n') {
            shown += "\\n";
            ++i;
        } else if (const std::size_t length = byte >= 128 ? utf8Length(text.substr(i)) : 0;
                   length > 0) {
            shown += text.substr(i, length);
            i += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
            ++i;
        }
    }
    return shown;
}

}  // namespace linefigs
