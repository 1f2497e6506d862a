/*
 * Checks how window input becomes the program's keys. Input arrives by two routes: actionFor turns
 * a key press into a key, a window action or nothing, and keysForText turns typed text into keys.
 * One keystroke can come by both routes, so their rules have to fit together. The first part tests
 * presses with a table, the next tests text alone, and the last adds up both routes and expects
 * exactly one key.
 */
#include "host/input/key_mapping.h"

#include <gtest/gtest.h>
#include <ostream>

#include <string>

namespace linefigs {

namespace {

using Kind = KeyAction::Kind;

// Starts a press with no modifier set by this helper. The helpers below take a press by value, set
// one field and return it, so calls can be nested, as in repeated(shift(named(KeyName::f12))).
KeyPress named(KeyName name) {
    KeyPress p;
    p.name = name;
    return p;
}
// A letter press needs both parts: the name says that it is a letter, and the letter field says
// which one.
KeyPress letter(char c) {
    KeyPress p = named(KeyName::letter);
    p.letter = c;
    return p;
}
KeyPress ctrl(KeyPress p) {
    p.ctrl = true;
    return p;
}
KeyPress alt(KeyPress p) {
    p.alt = true;
    return p;
}
KeyPress shift(KeyPress p) {
    p.shift = true;
    return p;
}
KeyPress numLock(KeyPress p) {
    p.numLock = true;
    return p;
}
KeyPress repeated(KeyPress p) {
    p.repeat = true;
    return p;
}

// The codes default to 0, so a row gives only those that matter: Esc stops after 27, and an arrow
// writes 0 and then its scan code. The name becomes part of the test's name, so gtest needs it to
// be unique and made of letters and digits.
struct PressCase {
    const char* name;
    KeyPress press;
    Kind kind;
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyPressTable : public testing::TestWithParam<PressCase> {};

TEST_P(KeyPressTable, MapsToTheProgramsKeyOrAWindowAction) {
    const PressCase& c = GetParam();
    const KeyAction action = actionFor(c.press);
    ASSERT_EQ(action.kind, c.kind);
    // The codes are compared only when the action delivers a key. For a window action or none,
    // this test says nothing about what the key field holds.
    if (c.kind == Kind::key) {
        EXPECT_EQ(action.key.character, c.character);
        EXPECT_EQ(action.key.scanCode, c.scanCode);
    }
}

// The lambda at the end names each test after its row, as in
// Keys/KeyPressTable.MapsToTheProgramsKeyOrAWindowAction/esc, so one row can be run alone. Shift
// changes Tab from character 9 to scan code 15, and it changes F12 from one picture action to
// another. Repeats still deliver keys such as Up, but they must not fire the window actions again.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressTable,
    testing::Values(PressCase{"esc", named(KeyName::escape), Kind::key, 27},
                    PressCase{"enter", named(KeyName::enter), Kind::key, 13},
                    PressCase{"padEnter", named(KeyName::padEnter), Kind::key, 13},
                    PressCase{"backspace", named(KeyName::backspace), Kind::key, 8},
                    PressCase{"tab", named(KeyName::tab), Kind::key, 9},
                    PressCase{"shiftTab", shift(named(KeyName::tab)), Kind::key, 0, 15},
                    PressCase{"ctrlA", ctrl(letter('a')), Kind::key, 1},
                    PressCase{"ctrlC", ctrl(letter('c')), Kind::key, 3},
                    PressCase{"ctrlZ", ctrl(letter('z')), Kind::key, 26},
                    // A plain letter comes from text input, and AltGr (Ctrl+Alt) types one.
                    PressCase{"letterAlone", letter('a'), Kind::none},
                    PressCase{"altGrLetter", alt(ctrl(letter('q'))), Kind::none},
                    PressCase{"f1", named(KeyName::f1), Kind::key, 0, 59},
                    PressCase{"f5", named(KeyName::f5), Kind::key, 0, 63},
                    PressCase{"f10", named(KeyName::f10), Kind::key, 0, 68},
                    PressCase{"up", named(KeyName::up), Kind::key, 0, 72},
                    PressCase{"down", named(KeyName::down), Kind::key, 0, 80},
                    PressCase{"left", named(KeyName::left), Kind::key, 0, 75},
                    PressCase{"right", named(KeyName::right), Kind::key, 0, 77},
                    PressCase{"home", named(KeyName::home), Kind::key, 0, 71},
                    PressCase{"end", named(KeyName::end), Kind::key, 0, 79},
                    PressCase{"pageUp", named(KeyName::pageUp), Kind::key, 0, 73},
                    PressCase{"pageDown", named(KeyName::pageDown), Kind::key, 0, 81},
                    PressCase{"insert", named(KeyName::insert), Kind::key, 0, 82},
                    PressCase{"delete", named(KeyName::del), Kind::key, 0, 83},
                    // Held keys repeat as on the PC.
                    PressCase{"upRepeated", repeated(named(KeyName::up)), Kind::key, 0, 72},
                    // The number pad moves the cursor without Num Lock; with it, digits
                    // come as text.
                    PressCase{"pad8", named(KeyName::pad8), Kind::key, 0, 72},
                    PressCase{"pad7", named(KeyName::pad7), Kind::key, 0, 71},
                    PressCase{"pad3", named(KeyName::pad3), Kind::key, 0, 81},
                    PressCase{"pad0", named(KeyName::pad0), Kind::key, 0, 82},
                    PressCase{"padPeriod", named(KeyName::padPeriod), Kind::key, 0, 83},
                    PressCase{"pad5", named(KeyName::pad5), Kind::none},
                    PressCase{"pad8NumLock", numLock(named(KeyName::pad8)), Kind::none},
                    PressCase{"ctrlPause", ctrl(named(KeyName::pause)), Kind::breakRequest},
                    PressCase{"pause", named(KeyName::pause), Kind::none},
                    // The window's own keys never reach the program.
                    PressCase{"altEnter", alt(named(KeyName::enter)), Kind::toggleFullscreen},
                    PressCase{"altPadEnter", alt(named(KeyName::padEnter)), Kind::toggleFullscreen},
                    PressCase{"f11", named(KeyName::f11), Kind::toggleFullscreen},
                    PressCase{"f12", named(KeyName::f12), Kind::screenshot},
                    PressCase{"shiftF12", shift(named(KeyName::f12)), Kind::svgPicture},
                    PressCase{"shiftF12Repeated", repeated(shift(named(KeyName::f12))), Kind::none},
                    // Holding them down does not toggle or shoot again and again.
                    PressCase{"f11Repeated", repeated(named(KeyName::f11)), Kind::none},
                    PressCase{"f12Repeated", repeated(named(KeyName::f12)), Kind::none},
                    PressCase{"altEnterRepeated", repeated(alt(named(KeyName::enter))), Kind::none},
                    PressCase{"other", named(KeyName::other), Kind::none}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// Joins the characters into a string so that a test can compare a whole sequence at once. Text has
// to give character codes only, so a scan code other than 0 fails the test. EXPECT is needed here,
// since ASSERT works only in functions that return void.
std::string codes(const std::vector<Key>& keys) {
    std::string out;
    for (const Key k : keys) {
        out += static_cast<char>(k.character);
        EXPECT_EQ(k.scanCode, 0);
    }
    return out;
}

// The flags after the text say whether Ctrl and Alt are held. The literal with the accented letter
// is split in two because the "b" after \xA9 would otherwise be read as one more hex digit of the
// escape.
TEST(TextInput, DeliversPrintableAsciiInOrderAndDropsTheRest) {
    EXPECT_EQ(codes(keysForText("1", false, false)), "1");
    EXPECT_EQ(codes(keysForText(" ", false, false)), " ");
    EXPECT_EQ(codes(keysForText("a~Z", false, false)), "a~Z");
    // Characters outside ASCII have no code: "é" and "€" vanish whole.
    EXPECT_EQ(codes(keysForText("a\xC3\xA9"
                                "b\xE2\x82\xAC",
                                false, false)),
              "ab");
    // Control codes and Del come from key presses, never from text.
    EXPECT_EQ(codes(keysForText("\r\t\x1B\x7F", false, false)), "");
    EXPECT_EQ(codes(keysForText("", false, false)), "");
}

TEST(TextInput, IgnoresTextWhileCtrlIsHeldButNotForAltGr) {
    // Text with Ctrl alone is dropped, since the key press already gives the control code. Ctrl
    // and Alt together are how AltGr appears, and it types real characters such as "@", so that
    // text must pass. Alt alone does not block text either.
    EXPECT_EQ(codes(keysForText("a", true, false)), "");
    EXPECT_EQ(codes(keysForText("@", true, true)), "@");
    EXPECT_EQ(codes(keysForText("a", false, true)), "a");
}

// A key press and the text it types together deliver a key exactly once.
TEST(TextInput, NoKeyIsDeliveredTwice) {
    // The ctrlHeld field is passed to the text route separately from the press, whereas Alt is
    // read from the press itself.
    struct Typed {
        KeyPress press;
        const char* text;  // what the window's text input reports for it
        bool ctrlHeld;
    };
    // Enter gives 13 by its press, and the "\r" in its text is dropped, so the sum is 1 + 0. The
    // number pad's 8 with Num Lock gives nothing by its press and "8" by its text, 0 + 1.
    const Typed typed[] = {
        {letter('a'), "a", false},       // text only
        {ctrl(letter('a')), "a", true},  // key press only, even if text comes
        {ctrl(letter('a')), "", true},
        {named(KeyName::escape), "", false},
        {named(KeyName::enter), "\r", false},
        {numLock(named(KeyName::pad8)), "8", false},
        {named(KeyName::other), " ", false},  // the space bar
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        const KeyAction action = actionFor(t.press);
        // A press delivers one key at most, and a window action counts as none.
        const std::size_t fromPress = action.kind == Kind::key ? 1 : 0;
        const std::size_t fromText = keysForText(t.text, t.ctrlHeld, t.press.alt).size();
        EXPECT_EQ(fromPress + fromText, 1u);
    }
}

}  // namespace

}  // namespace linefigs
