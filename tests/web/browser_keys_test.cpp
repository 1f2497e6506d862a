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
    altGr.alt = true;
    BrowserKeyPress shiftCtrlA = ctrl("A", "KeyA");
    shiftCtrlA.shift = true;
    const Case cases[] = {
        {"a digit", plain("1", "Digit1"), Kind::key, {'1', 0}},
        {"a digit of the number pad", plain("3", "Numpad3"), Kind::key, {'3', 0}},
        {"space", plain(" ", "Space"), Kind::key, {32, 0}},
        {"a capital letter", plain("Q", "KeyQ"), Kind::key, {'Q', 0}},
        {"Esc", plain("Escape", "Escape"), Kind::key, {27, 0}},
        {"Enter", plain("Enter", "Enter"), Kind::key, {13, 0}},
        {"Enter of the number pad", plain("Enter", "NumpadEnter"), Kind::key, {13, 0}},
        {"Backspace", plain("Backspace", "Backspace"), Kind::key, {8, 0}},
        {"Tab", plain("Tab", "Tab"), Kind::key, {9, 0}},
        {"Shift+Tab", shiftTab, Kind::key, {0, 15}},
        {"F1", plain("F1", "F1"), Kind::key, {0, 59}},
        {"F10", plain("F10", "F10"), Kind::key, {0, 68}},
        {"up", plain("ArrowUp", "ArrowUp"), Kind::key, {0, 72}},
        {"left", plain("ArrowLeft", "ArrowLeft"), Kind::key, {0, 75}},
        {"right", plain("ArrowRight", "ArrowRight"), Kind::key, {0, 77}},
        {"down", plain("ArrowDown", "ArrowDown"), Kind::key, {0, 80}},
        {"Home", plain("Home", "Home"), Kind::key, {0, 71}},
        {"End of the number pad without Num Lock", plain("End", "Numpad1"), Kind::key, {0, 79}},
        {"PgUp", plain("PageUp", "PageUp"), Kind::key, {0, 73}},
        {"PgDn", plain("PageDown", "PageDown"), Kind::key, {0, 81}},
        {"Ins", plain("Insert", "Insert"), Kind::key, {0, 82}},
        {"Del", plain("Delete", "Delete"), Kind::key, {0, 83}},
        {"Ctrl+A", ctrl("a", "KeyA"), Kind::key, {1, 0}},
        {"Ctrl+Shift+A", shiftCtrlA, Kind::key, {1, 0}},
        {"Ctrl+Z", ctrl("z", "KeyZ"), Kind::key, {26, 0}},
        {"Ctrl+letter on a Cyrillic layout, by the key's place",
         ctrl("\xd1\x84", "KeyA"),
         Kind::key,
         {1, 0}},
        {"AltGr types its character", altGr, Kind::key, {'@', 0}},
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
    heldF11.repeat = true;
    BrowserKeyPress metaR = plain("r", "KeyR");
    metaR.meta = true;
    const Case cases[] = {
        {"Ctrl+C", ctrl("c", "KeyC"), Kind::breakRequest},
        {"Ctrl+C on another layout", ctrl("\xd1\x81", "KeyC"), Kind::breakRequest},
        {"Ctrl+Pause", ctrl("Cancel", "Pause"), Kind::breakRequest},
        {"F11", plain("F11", "F11"), Kind::toggleFullscreen},
        {"Alt+Enter", altEnter, Kind::toggleFullscreen},
        {"F11 held down", heldF11, Kind::none},
        {"F12 opens the browser's tools", plain("F12", "F12"), Kind::none},
        {"Meta combinations", metaR, Kind::none},
        {"a modifier alone", plain("Shift", "ShiftLeft"), Kind::none},
        {"a letter outside ASCII", plain("\xc3\xa9", "Digit2"), Kind::none},
        {"a dead key", plain("Dead", "BracketLeft"), Kind::none},
        {"Pause alone", plain("Pause", "Pause"), Kind::none},
        {"F13", plain("F13", "F13"), Kind::none},
        {"Ctrl with a digit", ctrl("1", "Digit1"), Kind::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(actionForBrowserKey(c.press).kind, c.kind) << c.what;
    }
}

}  // namespace

}  // namespace linefigs
