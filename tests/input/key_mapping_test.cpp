/*
 * Checks how key presses and typed text become keys for the program or actions of the window.
 * Small builders make a KeyPress and add modifiers to it, and a table of such presses runs through
 * actionFor, one test per row. A second group feeds strings to keysForText and reads the character
 * codes back. The last test joins both paths, since one keystroke can arrive as a press and as
 * text and must count only once.
 */
#include "host/input/key_mapping.h"

#include <gtest/gtest.h>
#include <ostream>

#include <string>

namespace linefigs {

namespace {

using Kind = KeyAction::Kind;

// Sets the name alone. Modifiers, repeat and letter keep what a new KeyPress holds, and the table
// below counts on the flags being off.
KeyPress named(KeyName name) {
    KeyPress p;
    p.name = name;
    return p;
}
// Letter keys share the one name Letter, so the character itself goes into a field of its own.
KeyPress letter(char c) {
    KeyPress p = named(KeyName::Letter);
    p.letter = c;
    return p;
}
// This and the wrappers below take the press by value and return the changed copy, so they nest in
// any order: shift(ctrl(letter('c'))) sets two flags on one press.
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

// One row: a press and what it must map to. Both codes default to 0, so rows that expect no key
// leave them out. A row for a scan code must write the 0 before it: Key, 0, 59 is F1, while Key,
// 59 would ask for the character ';'.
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
    // A wrong kind ends the test here, because comparing the codes of a key would then say
    // nothing.
    ASSERT_EQ(action.kind, c.kind);
    // Both codes are compared, so a row with a scan code also demands character 0, and a row with
    // a character demands scan code 0.
    if (c.kind == Kind::Key) {
        EXPECT_EQ(action.key.character, c.character);
        EXPECT_EQ(action.key.scanCode, c.scanCode);
    }
}

// The lambda at the end names each test after its row. gtest wants these names unique and made of
// letters, digits or underscores, so a new row needs such a name. Ctrl with a letter gives the
// letter's place in the alphabet: c is 3, v is 22, z is 26.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressTable,
    testing::Values(PressCase{"esc", named(KeyName::Escape), Kind::Key, 27},
                    PressCase{"enter", named(KeyName::Enter), Kind::Key, 13},
                    PressCase{"padEnter", named(KeyName::PadEnter), Kind::Key, 13},
                    PressCase{"backspace", named(KeyName::Backspace), Kind::Key, 8},
                    PressCase{"tab", named(KeyName::Tab), Kind::Key, 9},
                    PressCase{"shiftTab", shift(named(KeyName::Tab)), Kind::Key, 0, 15},
                    PressCase{"ctrlA", ctrl(letter('a')), Kind::Key, 1},
                    PressCase{"ctrlC", ctrl(letter('c')), Kind::Key, 3},
                    // Copy the figure's command; other Ctrl+Shift letters stay keys.
                    PressCase{"ctrlShiftC", shift(ctrl(letter('c'))), Kind::CopyFigure},
                    PressCase{"ctrlShiftCRepeated", repeated(shift(ctrl(letter('c')))), Kind::None},
                    PressCase{"ctrlShiftV", shift(ctrl(letter('v'))), Kind::Key, 22},
                    PressCase{"ctrlZ", ctrl(letter('z')), Kind::Key, 26},
                    // A plain letter comes from text input, and AltGr (Ctrl+Alt) types one.
                    PressCase{"letterAlone", letter('a'), Kind::None},
                    PressCase{"altGrLetter", alt(ctrl(letter('q'))), Kind::None},
                    PressCase{"f1", named(KeyName::F1), Kind::Key, 0, 59},
                    PressCase{"f5", named(KeyName::F5), Kind::Key, 0, 63},
                    PressCase{"f10", named(KeyName::F10), Kind::Key, 0, 68},
                    PressCase{"up", named(KeyName::Up), Kind::Key, 0, 72},
                    PressCase{"down", named(KeyName::Down), Kind::Key, 0, 80},
                    PressCase{"left", named(KeyName::Left), Kind::Key, 0, 75},
                    PressCase{"right", named(KeyName::Right), Kind::Key, 0, 77},
                    PressCase{"home", named(KeyName::Home), Kind::Key, 0, 71},
                    PressCase{"end", named(KeyName::End), Kind::Key, 0, 79},
                    PressCase{"pageUp", named(KeyName::PageUp), Kind::Key, 0, 73},
                    PressCase{"pageDown", named(KeyName::PageDown), Kind::Key, 0, 81},
                    PressCase{"insert", named(KeyName::Insert), Kind::Key, 0, 82},
                    PressCase{"delete", named(KeyName::Del), Kind::Key, 0, 83},
                    // Held keys repeat as on the PC.
                    PressCase{"upRepeated", repeated(named(KeyName::Up)), Kind::Key, 0, 72},
                    // The number pad moves the cursor without Num Lock; with it, digits
                    // come as text.
                    PressCase{"pad8", named(KeyName::Pad8), Kind::Key, 0, 72},
                    PressCase{"pad7", named(KeyName::Pad7), Kind::Key, 0, 71},
                    PressCase{"pad3", named(KeyName::Pad3), Kind::Key, 0, 81},
                    PressCase{"pad0", named(KeyName::Pad0), Kind::Key, 0, 82},
                    PressCase{"padPeriod", named(KeyName::PadPeriod), Kind::Key, 0, 83},
                    PressCase{"pad5", named(KeyName::Pad5), Kind::None},
                    PressCase{"pad8NumLock", numLock(named(KeyName::Pad8)), Kind::None},
                    PressCase{"ctrlPause", ctrl(named(KeyName::Pause)), Kind::BreakRequest},
                    PressCase{"pause", named(KeyName::Pause), Kind::None},
                    // The window's own keys never reach the program.
                    PressCase{"altEnter", alt(named(KeyName::Enter)), Kind::ToggleFullscreen},
                    PressCase{"altPadEnter", alt(named(KeyName::PadEnter)), Kind::ToggleFullscreen},
                    PressCase{"f11", named(KeyName::F11), Kind::ToggleFullscreen},
                    PressCase{"f12", named(KeyName::F12), Kind::Screenshot},
                    PressCase{"shiftF12", shift(named(KeyName::F12)), Kind::SvgPicture},
                    PressCase{"shiftF12Repeated", repeated(shift(named(KeyName::F12))), Kind::None},
                    // Holding them down does not toggle or shoot again and again.
                    PressCase{"f11Repeated", repeated(named(KeyName::F11)), Kind::None},
                    PressCase{"f12Repeated", repeated(named(KeyName::F12)), Kind::None},
                    PressCase{"altEnterRepeated", repeated(alt(named(KeyName::Enter))), Kind::None},
                    PressCase{"other", named(KeyName::Other), Kind::None}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// Turns keys back into a string, so that a whole delivery can be compared with one literal.
std::string codes(const std::vector<Key>& keys) {
    std::string out;
    for (const Key k : keys) {
        out += static_cast<char>(k.character);
        // Text must give character codes without a scan code. EXPECT is used because ASSERT
        // returns nothing and cannot stand in a function that returns a string.
        EXPECT_EQ(k.scanCode, 0);
    }
    return out;
}

TEST(TextInput, DeliversPrintableAsciiInOrderAndDropsTheRest) {
    // The two flags after the text are false here: neither Ctrl nor Alt is held.
    EXPECT_EQ(codes(keysForText("1", false, false)), "1");
    EXPECT_EQ(codes(keysForText(" ", false, false)), " ");
    // '~' is 126, the last printable ASCII code, as the space above is 32, the first.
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
    // Only Ctrl without Alt drops the text. With both held, as AltGr reports itself, the '@' must
    // still arrive.
    EXPECT_EQ(codes(keysForText("a", true, false)), "");
    EXPECT_EQ(codes(keysForText("@", true, true)), "@");
    EXPECT_EQ(codes(keysForText("a", false, true)), "a");
}

// A key press and the text it types together deliver a key exactly once.
TEST(TextInput, NoKeyIsDeliveredTwice) {
    struct Typed {
        KeyPress press;
        const char* text;  // what the window's text input reports for it
        bool ctrlHeld;
    };
    // Each row is one keystroke seen from both sides. For Enter the press gives the key and the
    // "\r" in the text is dropped, 1 + 0; for the 8 of the pad with Num Lock the press gives
    // nothing and the text gives the digit, 0 + 1.
    const Typed typed[] = {
        {letter('a'), "a", false},       // text only
        {ctrl(letter('a')), "a", true},  // key press only, even if text comes
        {ctrl(letter('a')), "", true},
        {named(KeyName::Escape), "", false},
        {named(KeyName::Enter), "\r", false},
        {numLock(named(KeyName::Pad8)), "8", false},
        {named(KeyName::Other), " ", false},  // the space bar
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        const KeyAction action = actionFor(t.press);
        // Only Kind::Key reaches the program, so a window action would count as 0 here.
        const std::size_t fromPress = action.kind == Kind::Key ? 1 : 0;
        const std::size_t fromText = keysForText(t.text, t.ctrlHeld, t.press.alt).size();
        // A sum of 0 would be a lost key and 2 a doubled one.
        EXPECT_EQ(fromPress + fromText, 1u);
    }
}

}  // namespace

}  // namespace linefigs
