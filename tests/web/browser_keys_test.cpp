/*
 * Checks how key presses, as a browser reports them, become a key, a break request, a full screen
 * toggle or nothing. A key has either a character and scan code 0, or character 0 and a scan code,
 * for keys such as arrows that type nothing. The first test compares the key itself; the second
 * covers presses that yield none and compares the kind alone.
 */
#include "host/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace linefigs {

namespace {

using Kind = KeyAction::Kind;

struct Case {
    const char* what;
    BrowserKeyPress press;
    Kind kind;
    Key key{};
};

BrowserKeyPress plain(const char* key, const char* code = "") {
    return {key, code};
}
BrowserKeyPress ctrl(const char* key, const char* code) {
    BrowserKeyPress p{key, code};
    p.ctrl = true;
    return p;
}

TEST(BrowserKeys, GiveTheWindowsKeyStrings) {
    BrowserKeyPress shiftTab = plain("Tab", "Tab");
    shiftTab.shift = true;
    BrowserKeyPress altGr = ctrl("@", "KeyQ");  // AltGr arrives as Ctrl+Alt
    // Alt beside Ctrl must not make a control key: KeyQ would give 17 rather than '@'.
    altGr.alt = true;
    BrowserKeyPress shiftCtrlA = ctrl("A", "KeyA");
    shiftCtrlA.shift = true;
    // F1 to F10 run from 59 to 68. A letter with Ctrl gives its place in the alphabet, A 1 to Z
    // 26, and Shift does not change it. Without Ctrl the key's text decides, so End on Numpad1 is
    // 79 and not a digit; with Ctrl the code stands in when the text is no Latin letter, as on a
    // Cyrillic layout.
    const Case cases[] = {
        {"a digit", plain("1", "Digit1"), Kind::Key, {'1', 0}},
        {"a digit of the number pad", plain("3", "Numpad3"), Kind::Key, {'3', 0}},
        {"space", plain(" ", "Space"), Kind::Key, {32, 0}},
        {"a capital letter", plain("Q", "KeyQ"), Kind::Key, {'Q', 0}},
        {"Esc", plain("Escape", "Escape"), Kind::Key, {27, 0}},
        {"Enter", plain("Enter", "Enter"), Kind::Key, {13, 0}},
        {"Enter of the number pad", plain("Enter", "NumpadEnter"), Kind::Key, {13, 0}},
        {"Backspace", plain("Backspace", "Backspace"), Kind::Key, {8, 0}},
        {"Tab", plain("Tab", "Tab"), Kind::Key, {9, 0}},
        {"Shift+Tab", shiftTab, Kind::Key, {0, 15}},
        {"F1", plain("F1", "F1"), Kind::Key, {0, 59}},
        {"F10", plain("F10", "F10"), Kind::Key, {0, 68}},
        {"up", plain("ArrowUp", "ArrowUp"), Kind::Key, {0, 72}},
        {"left", plain("ArrowLeft", "ArrowLeft"), Kind::Key, {0, 75}},
        {"right", plain("ArrowRight", "ArrowRight"), Kind::Key, {0, 77}},
        {"down", plain("ArrowDown", "ArrowDown"), Kind::Key, {0, 80}},
        {"Home", plain("Home", "Home"), Kind::Key, {0, 71}},
        {"End of the number pad without Num Lock", plain("End", "Numpad1"), Kind::Key, {0, 79}},
        {"PgUp", plain("PageUp", "PageUp"), Kind::Key, {0, 73}},
        {"PgDn", plain("PageDown", "PageDown"), Kind::Key, {0, 81}},
        {"Ins", plain("Insert", "Insert"), Kind::Key, {0, 82}},
        {"Del", plain("Delete", "Delete"), Kind::Key, {0, 83}},
        {"Ctrl+A", ctrl("a", "KeyA"), Kind::Key, {1, 0}},
        {"Ctrl+Shift+A", shiftCtrlA, Kind::Key, {1, 0}},
        {"Ctrl+Z", ctrl("z", "KeyZ"), Kind::Key, {26, 0}},
        {"Ctrl+letter on a Cyrillic layout, by the key's place",
         ctrl("\xd1\x84", "KeyA"),
         Kind::Key,
         {1, 0}},
        {"AltGr types its character", altGr, Kind::Key, {'@', 0}},
    };
    for (const Case& c : cases) {
        const KeyAction action = actionForBrowserKey(c.press);
        EXPECT_EQ(action.kind, c.kind) << c.what;
        EXPECT_EQ(action.key.character, c.key.character) << c.what;
        EXPECT_EQ(action.key.scanCode, c.key.scanCode) << c.what;
    }
}

TEST(BrowserKeys, BreakFullScreenAndKeysLeftToTheBrowser) {
    BrowserKeyPress altEnter = plain("Enter", "Enter");
    altEnter.alt = true;
    BrowserKeyPress heldF11 = plain("F11", "F11");
    // Repeats of a held F11 give nothing, or full screen would flip back and forth.
    heldF11.repeat = true;
    BrowserKeyPress metaR = plain("r", "KeyR");
    metaR.meta = true;
    // Ctrl+C is a break and not the control character 3 its place in the alphabet would give. The
    // letter outside ASCII lies on Digit2, but without Ctrl the code does not stand in for the
    // text. Ctrl with a digit gives nothing, though the digit alone is a key.
    const Case cases[] = {
        {"Ctrl+C", ctrl("c", "KeyC"), Kind::BreakRequest},
        {"Ctrl+C on another layout", ctrl("\xd1\x81", "KeyC"), Kind::BreakRequest},
        {"Ctrl+Pause", ctrl("Cancel", "Pause"), Kind::BreakRequest},
        {"F11", plain("F11", "F11"), Kind::ToggleFullscreen},
        {"Alt+Enter", altEnter, Kind::ToggleFullscreen},
        {"F11 held down", heldF11, Kind::None},
        {"F12 opens the browser's tools", plain("F12", "F12"), Kind::None},
        {"Meta combinations", metaR, Kind::None},
        {"a modifier alone", plain("Shift", "ShiftLeft"), Kind::None},
        {"a letter outside ASCII", plain("\xc3\xa9", "Digit2"), Kind::None},
        {"a dead key", plain("Dead", "BracketLeft"), Kind::None},
        {"Pause alone", plain("Pause", "Pause"), Kind::None},
        {"F13", plain("F13", "F13"), Kind::None},
        {"Ctrl with a digit", ctrl("1", "Digit1"), Kind::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(actionForBrowserKey(c.press).kind, c.kind) << c.what;
    }
}

}  // namespace

}  // namespace linefigs
