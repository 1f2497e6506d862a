#include "host/windows/virtual_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/input/key_names.h"

namespace linefigs {

namespace {

using Kind = KeyAction::Kind;

// What the program is handed for a key message, through the window's one
// key mapping: the table a Windows user's keys go through.
struct Message {
    const char* what;
    unsigned virtualKey;
    VirtualKeyState state;
    Kind kind;
    std::uint8_t character = 0;
    std::uint8_t scan = 0;
};
void PrintTo(const Message& message, std::ostream* out) {
    *out << message.what;
}

constexpr VirtualKeyState plain{};
constexpr VirtualKeyState ctrl{.ctrl = true};
constexpr VirtualKeyState alt{.alt = true};
constexpr VirtualKeyState shift{.shift = true};
constexpr VirtualKeyState extended{.extended = true};
constexpr VirtualKeyState repeat{.repeat = true};

class VirtualKeys : public testing::TestWithParam<Message> {};

TEST_P(VirtualKeys, ReachTheProgramAsOnThePc) {
    const Message& m = GetParam();
    const KeyAction action = actionFor(keyPressOfVirtualKey(m.virtualKey, m.state));
    EXPECT_EQ(action.kind, m.kind);
    if (m.kind == Kind::Key) {
        EXPECT_EQ(action.key.character, m.character);
        EXPECT_EQ(action.key.scanCode, m.scan);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VirtualKeys,
    testing::Values(
        Message{"escape", 0x1B, plain, Kind::Key, 27}, Message{"enter", 0x0D, plain, Kind::Key, 13},
        Message{"padEnter", 0x0D, extended, Kind::Key, 13},
        Message{"backspace", 0x08, plain, Kind::Key, 8},
        // Characters, digits and space among them, come as WM_CHAR only.
        Message{"space", 0x20, plain, Kind::None}, Message{"digitOne", 0x31, plain, Kind::None},
        Message{"letterA", 0x41, plain, Kind::None},
        Message{"padOneWithNumLock", 0x61, plain, Kind::None},
        // Ctrl+C is the key 3, as on the PC; Ctrl+Break (VK_CANCEL) the break.
        Message{"ctrlC", 0x43, ctrl, Kind::Key, 3}, Message{"ctrlZ", 0x5A, ctrl, Kind::Key, 26},
        Message{"ctrlBreak", 0x03, ctrl, Kind::BreakRequest},
        Message{"breakWithoutCtrlState", 0x03, plain, Kind::BreakRequest},
        Message{"pauseAlone", 0x13, plain, Kind::None},
        Message{"f1", 0x70, plain, Kind::Key, 0, scanCode::f1},
        Message{"f10", 0x79, plain, Kind::Key, 0, scanCode::f10},
        Message{"f11", 0x7A, plain, Kind::ToggleFullscreen},
        Message{"f11Held", 0x7A, repeat, Kind::None},
        Message{"altEnter", 0x0D, alt, Kind::ToggleFullscreen},
        Message{"f12", 0x7B, plain, Kind::Screenshot},
        Message{"shiftF12", 0x7B, shift, Kind::SvgPicture},
        Message{"greyHome", 0x24, extended, Kind::Key, 0, scanCode::home},
        Message{"greyUp", 0x26, extended, Kind::Key, 0, scanCode::up},
        Message{"greyDelete", 0x2E, extended, Kind::Key, 0, scanCode::del},
        // Without Num Lock the pad's keys come as cursor keys, not extended.
        Message{"padSevenAsHome", 0x24, plain, Kind::Key, 0, scanCode::home},
        Message{"padThreeAsPageDown", 0x22, plain, Kind::Key, 0, scanCode::pageDown},
        Message{"padPeriodAsDelete", 0x2E, plain, Kind::Key, 0, scanCode::del},
        Message{"padFiveAsClear", 0x0C, plain, Kind::None}),
    [](const testing::TestParamInfo<Message>& info) { return std::string(info.param.what); });

TEST(CharMessages, AreUtf8WithPairsJoined) {
    unsigned high = 0;
    EXPECT_EQ(utf8OfCharMessage('1', high), "1");
    EXPECT_EQ(utf8OfCharMessage(0xE9, high), "\xc3\xa9");
    EXPECT_EQ(utf8OfCharMessage(0x20AC, high), "\xe2\x82\xac");
    // U+1F600 comes as two messages; the first gives nothing yet.
    EXPECT_EQ(utf8OfCharMessage(0xD83D, high), "");
    EXPECT_EQ(utf8OfCharMessage(0xDE00, high), "\xf0\x9f\x98\x80");
    EXPECT_EQ(high, 0U);
    // A second half alone is no character.
    EXPECT_EQ(utf8OfCharMessage(0xDE00, high), "");
    // The typed text through the key mapping: only printable ASCII are keys.
    const std::vector<Key> keys = keysForText(utf8OfCharMessage(' ', high), false, false);
    ASSERT_EQ(keys.size(), 1U);
    EXPECT_EQ(keys[0].character, ' ');
}

}  // namespace

}  // namespace linefigs
