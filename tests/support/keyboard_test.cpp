/*
 * Checks the Keyboard queue and the KeyString values it hands out. Tests push Key values or
 * request a break, then poll and compare the result with strings built by fromText, charString or
 * scan. A poll returns at once, with an empty string when nothing waits, and a pending break goes
 * ahead of the queued keys. The remaining tests cover string equality, the range of charString and
 * a full queue.
 */
#include "support/keyboard.h"

#include <gtest/gtest.h>

#include "support/run_time_error.h"

namespace linefigs {

namespace {

// The scan code can stay 0 because a key that has a character is polled as that character alone.
Key character(char c) {
    return Key{static_cast<std::uint8_t>(c), 0};
}
// Character 0 marks a key without a character; it is polled as two bytes, 0 and then the scan
// code.
Key scanOnly(std::uint8_t scanCode) {
    return Key{0, scanCode};
}

TEST(KeyboardTest, EmptyQueuePollsEmptyEveryTime) {
    Keyboard keyboard;
    for (int i = 0; i < 3; ++i) {
        const KeyString key = keyboard.poll();
        EXPECT_TRUE(key.empty());
        EXPECT_EQ(key, KeyString::fromText(""));
    }
}

TEST(KeyboardTest, KeysComeOutInTypingOrderThenEmpty) {
    Keyboard keyboard;
    keyboard.push(character('a'));
    keyboard.push(character('b'));
    EXPECT_EQ(keyboard.poll(), KeyString::fromText("a"));
    EXPECT_EQ(keyboard.poll(), KeyString::fromText("b"));
    EXPECT_EQ(keyboard.poll(), KeyString::fromText(""));
    EXPECT_EQ(keyboard.waiting(), 0u);
}

TEST(KeyboardTest, EscAndSpaceMatchTheStringsTheCallersCompareWith) {
    Keyboard keyboard;
    keyboard.push(character(27));
    keyboard.push(character(' '));
    EXPECT_EQ(keyboard.poll(), charString(27));
    EXPECT_EQ(keyboard.poll(), KeyString::fromText(" "));
}

TEST(KeyboardTest, KeysWithoutCharacterGiveZeroAndScanCode) {
    Keyboard keyboard;
    keyboard.push(scanOnly(59));  // F1
    keyboard.push(scanOnly(68));  // F10
    const KeyString f1 = keyboard.poll();
    // ASSERT ends the test here if the string is too short, before its second byte is indexed.
    ASSERT_EQ(f1.length(), 2u);
    EXPECT_EQ(f1[0], 0);
    EXPECT_EQ(f1[1], 59);
    const KeyString f10 = keyboard.poll();
    ASSERT_EQ(f10.length(), 2u);
    EXPECT_EQ(f10[1], 68);
    for (const KeyString& other : {KeyString::fromText(" "), charString(27), KeyString()}) {
        EXPECT_FALSE(f1 == other);
    }
}

TEST(KeyboardTest, EqualityDependsOnLengthAndBytesOnly) {
    EXPECT_EQ(charString(27), charString(27));
    EXPECT_EQ(charString(32), KeyString::fromText(" "));
    EXPECT_EQ(KeyString::scan(59), KeyString::scan(59));
    EXPECT_FALSE(KeyString::scan(59) == KeyString::scan(60));
    // The one-byte string of 0 differs from the empty string and from a scan pair.
    EXPECT_FALSE(charString(0) == KeyString());
    // One zero byte against two: only the length tells these apart, so comparing up to a zero byte
    // would not do.
    EXPECT_FALSE(charString(0) == KeyString::scan(0));
    // 65 is 'A', so this fails if equality stops at the shorter string.
    EXPECT_FALSE(charString(65) == KeyString::fromText("AB"));
}

TEST(KeyboardTest, CharStringRejectsCodesOutsideAByte) {
    // -1 and 256 are the nearest codes on either side of the valid range 0 to 255.
    for (int code : {-1, 256, 1000}) {
        try {
            charString(code);
            ADD_FAILURE() << "no error for " << code;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.code(), errorCode::illegalFunctionCall);
            EXPECT_EQ(error.message(), "Illegal function call");
        }
    }
    // Bytes read back unsigned, so 255 does not turn into -1.
    EXPECT_EQ(charString(255)[0], 255);
    EXPECT_EQ(charString(0).length(), 1u);
}

TEST(KeyboardTest, BreakComesBeforeWaitingKeysAndIsReportedOnce) {
    Keyboard keyboard;
    keyboard.push(character('x'));
    keyboard.push(character('y'));
    keyboard.requestBreak();
    keyboard.requestBreak();  // a flag, not a counter
    EXPECT_EQ(keyboard.poll(), charString(3));
    // The second request was merged with the first, so the next poll already reaches the queued
    // keys.
    EXPECT_EQ(keyboard.poll(), KeyString::fromText("x"));
    EXPECT_EQ(keyboard.poll(), KeyString::fromText("y"));
    EXPECT_EQ(keyboard.poll(), KeyString());
}

TEST(KeyboardTest, CtrlCTypedLooksLikeABreak) {
    Keyboard keyboard;
    // The character 3 decides the result and the scan code 46 is dropped, so the typed key equals
    // a break.
    keyboard.push(Key{3, 46});
    const KeyString typed = keyboard.poll();
    keyboard.requestBreak();
    EXPECT_EQ(typed, keyboard.poll());
}

TEST(KeyboardTest, FullQueueDropsNewKeysAndKeepsTheOldOnes) {
    Keyboard keyboard;
    for (std::size_t i = 0; i < Keyboard::capacity; ++i) {
        // The letters repeat after 26 keys, which still shows a key lost or out of order, as
        // neighbours differ.
        ASSERT_TRUE(keyboard.push(character(static_cast<char>('A' + i % 26))));
    }
    // A refused push returns false and leaves the waiting keys as they were.
    EXPECT_FALSE(keyboard.push(character('!')));
    EXPECT_EQ(keyboard.waiting(), Keyboard::capacity);
    for (std::size_t i = 0; i < Keyboard::capacity; ++i) {
        ASSERT_EQ(keyboard.poll(), charString('A' + static_cast<int>(i % 26))) << i;
    }
    EXPECT_EQ(keyboard.poll(), KeyString());
    // Room again once polled, and the ring wraps around cleanly.
    EXPECT_TRUE(keyboard.push(character('z')));
    EXPECT_EQ(keyboard.poll(), KeyString::fromText("z"));
}

}  // namespace

}  // namespace linefigs
