/*
 * Checks keyFromName, which turns a written key name into a character code, a PC scan code or a
 * break. A table of good names is compared code by code, then "break" and a list of names to
 * refuse follow.
 */
#include "host/input/key_names.h"

#include <gtest/gtest.h>

#include <optional>

namespace linefigs {

namespace {

TEST(KeyNames, NamesGiveCharacterCodesOrPcScanCodes) {
    struct Case {
        const char* name;
        std::uint8_t character;
        std::uint8_t scan;
    };
    const Case cases[] = {
        {"a", 'a', 0},       {"3", '3', 0},    {" ", ' ', 0},    {":", ':', 0},     {"~", '~', 0},
        {"esc", 27, 0},      {"ESC", 27, 0},   {"space", 32, 0}, {"enter", 13, 0},  {"tab", 9, 0},
        {"backspace", 8, 0}, {"ctrl-a", 1, 0}, {"ctrl-c", 3, 0}, {"Ctrl-Z", 26, 0}, {"f1", 0, 59},
        {"f9", 0, 67},       {"F10", 0, 68},   {"up", 0, 72},    {"down", 0, 80},   {"left", 0, 75},
        {"right", 0, 77},    {"home", 0, 71},  {"end", 0, 79},   {"pgup", 0, 73},   {"pgdn", 0, 81},
        {"ins", 0, 82},      {"del", 0, 83},
    };
    for (const Case& c : cases) {
        // The table holds both "esc" and "ESC", and "Ctrl-Z" beside "ctrl-a": case does not matter
        // in names.
        const std::optional<NamedKey> key = keyFromName(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_FALSE(key->isBreak) << c.name;
        EXPECT_EQ(key->key.character, c.character) << c.name;
        EXPECT_EQ(key->key.scanCode, c.scan) << c.name;
    }
    const std::optional<NamedKey> breakKey = keyFromName("break");
    ASSERT_TRUE(breakKey);
    EXPECT_TRUE(breakKey->isBreak);
    // Function keys end at f10 and take no leading zero, ctrl- needs exactly one letter, and a
    // lone control character is no name.
    for (const char* bad :
         {"", "ab", "f0", "f11", "f01", "ctrl-", "ctrl-ab", "ctrl-1", "\x7f", "\t", "escape"}) {
        EXPECT_FALSE(keyFromName(bad)) << bad;
    }
}

}  // namespace

}  // namespace linefigs
