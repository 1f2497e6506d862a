/*
 * Checks how parseScriptedKey splits "poll:key" text and which forms it refuses.
 */
#include "host/input/key_script.h"

#include <gtest/gtest.h>

#include <optional>

namespace linefigs {

namespace {

TEST(ScriptedKeys, TheFirstColonSeparatesPollAndKey) {
    // The first colon ends the poll number 5, and the second is the key itself.
    const std::optional<ScriptedKey> colon = parseScriptedKey("5::");
    ASSERT_TRUE(colon);
    EXPECT_EQ(colon->poll, 5u);
    EXPECT_EQ(colon->key.character, ':');
    const std::optional<ScriptedKey> big = parseScriptedKey("18446744073709551615:f2");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->poll, 18446744073709551615u);
    EXPECT_EQ(big->key.scanCode, 60);
    // One above the largest 64-bit number must be refused, not wrapped round to poll 0.
    EXPECT_FALSE(parseScriptedKey("18446744073709551616:a"));
    for (const char* bad : {"", "5", ":a", "5:", "-1:a", "+1:a", " 1:a", "1 :a", "1:escape"}) {
        EXPECT_FALSE(parseScriptedKey(bad)) << bad;
    }
}

}  // namespace

}  // namespace linefigs
