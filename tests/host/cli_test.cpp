/*
 * Checks how the command line becomes either a filled HostOptions or a message with an exit
 * status. The parse helper feeds parseCommandLine, so a test lists just the arguments after the
 * program name. The last tests call parseTimeOfDay, keyFromName and parseScriptedKey directly;
 * these return an optional that is empty for bad input. Tables of cases drive many of the tests,
 * and the expectations inside their loops print the case's text, so a failure points at its row.
 */
#include "host/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/key_names.h"

namespace {

// The arguments come by value because the program name is put in front of them. That insertion has
// to come before the pointers are collected, since it can move the strings. They are destroyed on
// return, so a result may not point into them.
CliResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "linefigs");
    std::vector<const char*> argv;
    // The loop goes by reference: c_str() of a copy would dangle after each turn. No null pointer
    // is added at the end, unlike the argv that main gets, so the parser has to stop at the count.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const CliResult result = parse({});
    // ASSERT ends the test here if there are no options, so the dereference below is never made on
    // an empty optional.
    ASSERT_TRUE(result.options);
    const HostOptions& o = *result.options;
    EXPECT_EQ(o.backend, BackendKind::automatic);
    EXPECT_TRUE(o.directory.empty());
    EXPECT_FALSE(o.startTime);
    EXPECT_TRUE(o.keys.empty());
    EXPECT_FALSE(o.polls);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_EQ(o.speed, 1.0);
    // Zero can only mean that no scale was given, because --scale itself refuses 0.
    EXPECT_EQ(o.scale, 0);
    EXPECT_FALSE(o.squarePixels);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.terminalMode, "auto");
    EXPECT_TRUE(o.record.empty());
    EXPECT_EQ(o.recordEvery, 1);
}

TEST(CommandLine, EveryOptionReachesItsField) {
    // Each value differs from the default checked in the test above, so an option that is parsed
    // but not stored shows up.
    const CliResult result = parse({"--backend",
                                    "headless",
                                    "-C",
                                    "data",
                                    "--start-time",
                                    "12:00:37.5",
                                    "--key",
                                    "0:3",
                                    "--key",
                                    "400:esc",
                                    "--polls",
                                    "362",
                                    "--screenshot",
                                    "tri.png",
                                    "--speed",
                                    "max",
                                    "--scale",
                                    "4",
                                    "--square-pixels",
                                    "--fullscreen",
                                    "--terminal-mode",
                                    "sixels",
                                    "--record",
                                    "run.gif",
                                    "--record-every",
                                    "3",
                                    "--kind",
                                    "random"});
    ASSERT_TRUE(result.options) << result.text;
    const HostOptions& o = *result.options;
    EXPECT_EQ(o.backend, BackendKind::headless);
    EXPECT_EQ(o.directory, "data");
    ASSERT_TRUE(o.startTime);
    EXPECT_EQ(o.startTime->hours, 12);
    EXPECT_EQ(o.startTime->minutes, 0);
    EXPECT_EQ(o.startTime->seconds, 37);
    // The fraction is read by place: ".5" is five tenths, which makes 50 hundredths and not 5.
    EXPECT_EQ(o.startTime->hundredths, 50);
    ASSERT_EQ(o.keys.size(), 2u);
    EXPECT_EQ(o.keys[0].poll, 0u);
    // The digit arrives as its character code, 51, and not as the number 3.
    EXPECT_EQ(o.keys[0].key.character, '3');
    EXPECT_EQ(o.keys[1].poll, 400u);
    EXPECT_EQ(o.keys[1].key.character, 27);
    EXPECT_EQ(o.polls, 362u);
    EXPECT_EQ(o.screenshot, "tri.png");
    // "max" is stored as speed 0. A number on the command line cannot be confused with it, as even
    // 0.2 is below the accepted range.
    EXPECT_EQ(o.speed, 0.0);
    EXPECT_EQ(o.scale, 4);
    EXPECT_TRUE(o.squarePixels);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.terminalMode, "sixels");
    EXPECT_EQ(o.record, "run.gif");
    EXPECT_EQ(o.recordEvery, 3);
    EXPECT_EQ(o.kind, KindChoice::random);
}

TEST(CommandLine, KindsByTheirDigit) {
    // Without --kind the choice is left to the menu. The digits 1 to 3 choose a figure, and 4 is
    // refused in the table of bad arguments below.
    EXPECT_EQ(parse({}).options->kind, KindChoice::menu);
    EXPECT_EQ(parse({"--kind", "1"}).options->kind, KindChoice::line);
    EXPECT_EQ(parse({"--kind", "2"}).options->kind, KindChoice::angle);
    EXPECT_EQ(parse({"--kind", "3"}).options->kind, KindChoice::triAng);
}

TEST(CommandLine, KeysAreOrderedByPollAndKeepTheirOrderWithinOne) {
    // The keys must be sorted by poll with a stable sort. The input 9:b, 2:x, 9:a, 2:break, 9:c
    // has to come out as 2:x, 2:break, 9:b, 9:a, 9:c. With b given before a, a sort that also
    // compared characters would fail.
    const CliResult result =
        parse({"--key", "9:b", "--key", "2:x", "--key", "9:a", "--key", "2:break", "--key", "9:c"});
    ASSERT_TRUE(result.options) << result.text;
    const std::vector<ScriptedKey>& keys = result.options->keys;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].poll, 2u);
    EXPECT_EQ(keys[0].key.character, 'x');
    EXPECT_EQ(keys[1].poll, 2u);
    // A break is recognised by its flag and not by a character code.
    EXPECT_TRUE(keys[1].isBreak);
    EXPECT_EQ(keys[2].key.character, 'b');
    EXPECT_EQ(keys[3].key.character, 'a');
    EXPECT_EQ(keys[4].key.character, 'c');
}

TEST(CommandLine, ScreensaverConventionsWithOneDashOrTwo) {
    // A row holds the arguments and the expected rootWindow and windowId. The screensaver flag and
    // the random kind have no column because they are expected in every row.
    struct Case {
        std::vector<std::string> args;
        bool root;
        std::optional<std::uint64_t> windowId;
    };
    // Either window option turns the screensaver on by itself, without --screensaver. The id may
    // be hexadecimal or decimal: 0x2a00007 is 44040199.
    const Case cases[] = {
        {{"--screensaver"}, false, std::nullopt},
        {{"-root"}, true, std::nullopt},
        {{"--root"}, true, std::nullopt},
        {{"-window-id", "0x2a00007"}, false, 0x2a00007},
        {{"--window-id", "4711"}, false, 4711},
        {{"--screensaver", "-root", "-window-id", "9"}, true, 9},
    };
    for (const Case& c : cases) {
        const CliResult result = parse(c.args);
        ASSERT_TRUE(result.options) << c.args[0] << ": " << result.text;
        EXPECT_TRUE(result.options->screensaver) << c.args[0];
        EXPECT_EQ(result.options->rootWindow, c.root) << c.args[0];
        EXPECT_EQ(result.options->windowId, c.windowId) << c.args[0];
        // Nobody is there to choose at the menu.
        EXPECT_EQ(result.options->kind, KindChoice::random) << c.args[0];
    }
    // An explicit --kind wins over the random choice that the screensaver options bring.
    EXPECT_EQ(parse({"-root", "--kind", "2"}).options->kind, KindChoice::angle);
    EXPECT_FALSE(parse({}).options->screensaver);
}

TEST(CommandLine, SpeedsWithinRange) {
    struct Case {
        const char* text;
        double speed;
    };
    // 0.25 and 20 are accepted while 0.2 and 21 are refused below, which pins the range near its
    // ends. The exact comparison of doubles holds because 0.25, 1.5 and 20 have exact binary
    // forms.
    for (const Case& c : {Case{"0.25", 0.25}, Case{"20", 20}, Case{"1.5", 1.5}, Case{"max", 0}}) {
        const CliResult result = parse({"--speed", c.text});
        ASSERT_TRUE(result.options) << c.text << ": " << result.text;
        EXPECT_EQ(result.options->speed, c.speed) << c.text;
    }
}

TEST(CommandLine, BadArgumentsExitWithStatusTwoAndSayWhat) {
    // The mentions field is a piece of text that the message must contain, so the wording around
    // it can change freely.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The time rows go one past each limit, then break the form: a one-digit hour, three fraction
    // digits, a dot with nothing after it. The -window-id row expects the two-dash spelling, so
    // the message names the option in that form however it was typed. The last two rows are an
    // unknown option and an argument that belongs to no option.
    const std::vector<Case> cases = {
        {{"--backend", "tty"}, "--backend"},
        {{"--start-time", "24:00:00"}, "--start-time"},
        {{"--start-time", "12:60:00"}, "--start-time"},
        {{"--start-time", "12:00:60"}, "--start-time"},
        {{"--start-time", "1:00:00"}, "--start-time"},
        {{"--start-time", "12:00:00.123"}, "--start-time"},
        {{"--start-time", "12:00:00."}, "--start-time"},
        {{"--key", "3"}, "--key"},
        {{"--key", "x:3"}, "--key"},
        {{"--key", "0:"}, "--key"},
        {{"--key", "0:escape"}, "--key"},
        {{"--key", "0:f11"}, "--key"},
        {{"--key", "0:ctrl-1"}, "--key"},
        {{"--key", "-1:a"}, "--key"},
        {{"--polls", "many"}, "--polls"},
        {{"--polls", "-3"}, "--polls"},
        {{"--speed", "0.2"}, "--speed"},
        {{"--speed", "21"}, "--speed"},
        {{"--speed", "fast"}, "--speed"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "17"}, "--scale"},
        {{"--terminal-mode", "ascii"}, "--terminal-mode"},
        {{"--record-every", "0"}, "--record-every"},
        {{"--kind", "4"}, "--kind"},
        {{"--kind", "line"}, "--kind"},
        {{"-window-id", "0"}, "--window-id"},
        {{"--window-id", "window"}, "--window-id"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--frobnicate"}, "frobnicate"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        const CliResult result = parse(c.args);
        // Empty options tell the caller not to run. Help and version leave them empty too, so the
        // status, 2 here and 0 there, is what separates a mistake from a request.
        EXPECT_FALSE(result.options) << c.args[0];
        EXPECT_EQ(result.exitStatus, 2) << c.args[0];
        EXPECT_NE(result.text.find(c.mentions), std::string::npos)
            << c.args[0] << " said: " << result.text;
    }
}

TEST(CommandLine, HelpAndVersionExitWithStatusZero) {
    const CliResult help = parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitStatus, 0);
    // Only the option names are looked for, so the help text can be reworded without touching this
    // test.
    for (const char* option : {"--backend", "-C", "--start-time", "--key", "--polls",
                               "--screenshot", "--speed", "--record"}) {
        EXPECT_NE(help.text.find(option), std::string::npos) << option;
    }
    const CliResult version = parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitStatus, 0);
    // With a start position of 0, rfind can match only at the very beginning, so this is a test
    // for the prefix: the program name and a space.
    EXPECT_EQ(version.text.rfind("linefigs ", 0), 0u) << version.text;
}

TEST(StartTime, FormsAndTheirValues) {
    struct Case {
        const char* text;
        TimeOfDay time;
    };
    // ".5" gives 50 and ".07" gives 7, so a single digit counts tenths and a leading zero is kept
    // in its place. The first two rows are the ends of the day.
    const Case cases[] = {
        {"00:00:00", {0, 0, 0, 0}},        {"23:59:59", {23, 59, 59, 0}},
        {"12:34:56.49", {12, 34, 56, 49}}, {"12:34:56.5", {12, 34, 56, 50}},
        {"12:34:56.07", {12, 34, 56, 7}},
    };
    for (const Case& c : cases) {
        const std::optional<TimeOfDay> t = parseTimeOfDay(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->hours, c.time.hours) << c.text;
        EXPECT_EQ(t->minutes, c.time.minutes) << c.text;
        EXPECT_EQ(t->seconds, c.time.seconds) << c.text;
        EXPECT_EQ(t->hundredths, c.time.hundredths) << c.text;
    }
    // The signs in ".+5" and ".-1" would pass a general number parser, so the fraction must be
    // checked for digits. The trailing space shows that the whole text has to be used up.
    for (const char* bad :
         {"", "12:00", "12-00-00", "12:00:00.+5", "12:00:00.-1", "ab:cd:ef", "12:00:00 "}) {
        EXPECT_FALSE(parseTimeOfDay(bad)) << bad;
    }
}

TEST(KeyNames, NamesGiveCharacterCodesOrPcScanCodes) {
    // In each row one of the two codes is zero: a key has either a character or a scan code, as
    // keys on the PC do.
    struct Case {
        const char* name;
        std::uint8_t character;
        std::uint8_t scan;
    };
    // A single printable character stands for itself. Names ignore case, as "ESC", "Ctrl-Z" and
    // "F10" show. A Ctrl letter gives its place in the alphabet, so c is 3 and z is 26. Function
    // keys count up from 59, so f9 is 59 + 8 = 67.
    const Case cases[] = {
        {"a", 'a', 0},       {"3", '3', 0},    {" ", ' ', 0},    {":", ':', 0},     {"~", '~', 0},
        {"esc", 27, 0},      {"ESC", 27, 0},   {"space", 32, 0}, {"enter", 13, 0},  {"tab", 9, 0},
        {"backspace", 8, 0}, {"ctrl-a", 1, 0}, {"ctrl-c", 3, 0}, {"Ctrl-Z", 26, 0}, {"f1", 0, 59},
        {"f9", 0, 67},       {"F10", 0, 68},   {"up", 0, 72},    {"down", 0, 80},   {"left", 0, 75},
        {"right", 0, 77},    {"home", 0, 71},  {"end", 0, 79},   {"pgup", 0, 73},   {"pgdn", 0, 81},
        {"ins", 0, 82},      {"del", 0, 83},
    };
    for (const Case& c : cases) {
        const std::optional<NamedKey> key = keyFromName(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_FALSE(key->isBreak) << c.name;
        EXPECT_EQ(key->key.character, c.character) << c.name;
        EXPECT_EQ(key->key.scanCode, c.scan) << c.name;
    }
    // "break" is a valid name but has no row above, because there the flag must be false.
    const std::optional<NamedKey> breakKey = keyFromName("break");
    ASSERT_TRUE(breakKey);
    EXPECT_TRUE(breakKey->isBreak);
    // These are near misses. "f01" has a value in range but the wrong form, and "ctrl-1" has no
    // letter. Del and a raw tab are single characters but not printable, so the rule for single
    // characters must not let them through.
    for (const char* bad :
         {"", "ab", "f0", "f11", "f01", "ctrl-", "ctrl-ab", "ctrl-1", "\x7f", "\t", "escape"}) {
        EXPECT_FALSE(keyFromName(bad)) << bad;
    }
}

TEST(ScriptedKeys, TheFirstColonSeparatesPollAndKey) {
    // "5::" must split into poll 5 and the key ":". Splitting at the last colon would leave "5:"
    // as the poll, which is no number.
    const std::optional<ScriptedKey> colon = parseScriptedKey("5::");
    ASSERT_TRUE(colon);
    EXPECT_EQ(colon->poll, 5u);
    EXPECT_EQ(colon->key.character, ':');
    // This is 2^64 - 1, the largest poll that 64 bits hold. One more, below, must be refused and
    // not wrap round to poll 0.
    const std::optional<ScriptedKey> big = parseScriptedKey("18446744073709551615:f2");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->poll, 18446744073709551615u);
    EXPECT_EQ(big->key.scanCode, 60);
    EXPECT_FALSE(parseScriptedKey("18446744073709551616:a"));
}

}  // namespace
