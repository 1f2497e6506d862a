/*
 * Checks the command line from arguments to HostOptions, or to the text and exit status that take
 * their place. The parse helper builds an argv and calls parseCommandLine; the tests then read the
 * fields, or compare the refusal word for word. Tables of cases cover ranges, repeated options and
 * options that do not fit the chosen front end. The last test calls parseTimeOfDay directly, for
 * the forms of a start time.
 */
#include "host/launch/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/input/key_names.h"

namespace linefigs {

namespace {

// Takes the arguments without the program's name and adds it in front, since argv[0] is not an
// option.
CliResult parse(std::vector<std::string> args) {
    // This must come before the pointers are taken: inserting moves the strings, and c_str()
    // pointers taken earlier could dangle.
    args.insert(args.begin(), "linefigs");
    std::vector<const char*> argv;
    argv.reserve(args.size());
    // The loop variable is a reference, so each pointer leads into args, which lives until the
    // call returns. A copy would be gone after each round.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const CliResult result = parse({});
    // An empty options means a refusal, or help or version text, so it is checked before the line
    // below dereferences it.
    ASSERT_TRUE(result.options);
    const HostOptions& o = *result.options;
    EXPECT_EQ(o.backend, BackendKind::Automatic);
    EXPECT_TRUE(o.directory.empty());
    // An empty optional is needed here because midnight, 00:00:00, is a start time that a user can
    // ask for.
    EXPECT_FALSE(o.startTime);
    EXPECT_TRUE(o.keys.empty());
    EXPECT_FALSE(o.polls);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_EQ(o.speed, 1.0);
    // The option itself takes 1 to 16, so 0 can only mean that no scale was given.
    EXPECT_EQ(o.scale, 0);
    EXPECT_FALSE(o.squarePixels);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.terminalMode, "auto");
    EXPECT_TRUE(o.record.empty());
    EXPECT_EQ(o.recordEvery, 1);
    EXPECT_FALSE(o.figure);
}

TEST(CommandLine, EveryOptionReachesItsField) {
    const CliResult result =
        parse({"--backend",      "headless", "-C",      "data",    "--start-time", "12:00:37.5",
               "--key",          "0:3",      "--key",   "400:esc", "--polls",      "362",
               "--screenshot",   "tri.png",  "--speed", "max",     "--record",     "run.gif",
               "--record-every", "3",        "--kind",  "random",  "--figure",     "12"});
    ASSERT_TRUE(result.options) << result.text;
    const HostOptions& o = *result.options;
    EXPECT_EQ(o.backend, BackendKind::Headless);
    EXPECT_EQ(o.directory, "data");
    ASSERT_TRUE(o.startTime);
    EXPECT_EQ(o.startTime->hours, 12);
    EXPECT_EQ(o.startTime->minutes, 0);
    EXPECT_EQ(o.startTime->seconds, 37);
    // The fraction .5 is five tenths, which makes 50 hundredths, not 5.
    EXPECT_EQ(o.startTime->hundredths, 50);
    ASSERT_EQ(o.keys.size(), 2u);
    EXPECT_EQ(o.keys[0].poll, 0u);
    EXPECT_EQ(o.keys[0].key.character, '3');
    EXPECT_EQ(o.keys[1].poll, 400u);
    EXPECT_EQ(o.keys[1].key.character, 27);
    EXPECT_EQ(o.polls, 362u);
    EXPECT_EQ(o.screenshot, "tri.png");
    // "max" is stored as 0, a value that no number given to --speed can produce, as those start at
    // 0.25.
    EXPECT_EQ(o.speed, 0.0);
    EXPECT_EQ(o.record, "run.gif");
    EXPECT_EQ(o.recordEvery, 3);
    EXPECT_EQ(o.kind, KindChoice::Random);
    EXPECT_EQ(o.figure, 12u);

    // The options of the front ends that show the picture, given where they fit.
    const CliResult window =
        parse({"--backend", "window", "--scale", "4", "--square-pixels", "--fullscreen"});
    // The text goes into the failure message, since it holds the reason when a command line is
    // refused.
    ASSERT_TRUE(window.options) << window.text;
    EXPECT_EQ(window.options->scale, 4);
    EXPECT_TRUE(window.options->squarePixels);
    EXPECT_TRUE(window.options->fullscreen);
    const CliResult terminal = parse({"--backend", "terminal", "--terminal-mode", "sixels"});
    ASSERT_TRUE(terminal.options) << terminal.text;
    EXPECT_EQ(terminal.options->terminalMode, "sixels");
}

TEST(CommandLine, KindsByTheirDigit) {
    // Without --kind the user is asked at the menu.
    EXPECT_EQ(parse({}).options->kind, KindChoice::Menu);
    EXPECT_EQ(parse({"--kind", "1"}).options->kind, KindChoice::Line);
    EXPECT_EQ(parse({"--kind", "2"}).options->kind, KindChoice::Angle);
    EXPECT_EQ(parse({"--kind", "3"}).options->kind, KindChoice::TriAng);
    // A screensaver chooses its kinds itself, so its figures can be counted too.
    EXPECT_EQ(parse({"--screensaver", "--figure", "2"}).options->figure, 2u);
    // Any figure of one kind opens at once, the screensaver's too.
    EXPECT_EQ(parse({"--screensaver", "--kind", "3", "--figure", "1000000000"}).options->figure,
              1'000'000'000u);
}

TEST(CommandLine, KeysAreOrderedByPollAndKeepTheirOrderWithinOne) {
    const CliResult result = parse({"--backend", "headless", "--key", "9:b", "--key", "2:x",
                                    "--key", "9:a", "--key", "2:break", "--key", "9:c"});
    ASSERT_TRUE(result.options) << result.text;
    // Sorted by poll, with ties left in the order typed: 9:b 2:x 9:a 2:break 9:c becomes 2:x
    // 2:break 9:b 9:a 9:c. An unstable sort could type the letters of poll 9 in another order.
    const std::vector<ScriptedKey>& keys = result.options->keys;
    ASSERT_EQ(keys.size(), 5u);
    // Counts polls from the sorted list, so the key typed second comes first.
    EXPECT_EQ(keys[0].poll, 2u);
    EXPECT_EQ(keys[0].key.character, 'x');
    EXPECT_EQ(keys[1].poll, 2u);
    EXPECT_TRUE(keys[1].isBreak);
    EXPECT_EQ(keys[2].key.character, 'b');
    EXPECT_EQ(keys[3].key.character, 'a');
    EXPECT_EQ(keys[4].key.character, 'c');
}

TEST(CommandLine, ScreensaverConventionsWithOneDashOrTwo) {
    struct Case {
        std::vector<std::string> args;
        bool root;
        // Empty when no window id was given; 0 would not do as a mark in the expected value, as
        // the comparison is with an optional.
        std::optional<std::uint64_t> windowId;
    };
    // Either -root or -window-id turns the screensaver on without --screensaver. Window ids are
    // read as hexadecimal after 0x and as decimal otherwise: 4711 stays 4711.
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
        EXPECT_EQ(result.options->kind, KindChoice::Random) << c.args[0];
    }
    // A kind given by the user wins over the random one that the screensaver would choose.
    EXPECT_EQ(parse({"-root", "--kind", "2"}).options->kind, KindChoice::Angle);
    EXPECT_FALSE(parse({}).options->screensaver);
}

TEST(CommandLine, SpeedsWithinRange) {
    struct Case {
        const char* text;
        double speed;
    };
    // Both ends of the range, 0.25 and 20, are themselves allowed. The refused neighbours 0.2 and
    // 21 stand in the table of bad arguments.
    for (const Case& c : {Case{"0.25", 0.25}, Case{"20", 20}, Case{"1.5", 1.5}, Case{"max", 0}}) {
        const CliResult result = parse({"--speed", c.text});
        ASSERT_TRUE(result.options) << c.text << ": " << result.text;
        EXPECT_EQ(result.options->speed, c.speed) << c.text;
    }
}

TEST(CommandLine, BadArgumentsExitWithStatusTwoAndSayWhatInOurWords) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the first line on standard error
    };
    // Taken from the list that the program shows, so that the expected messages follow when a key
    // name is added.
    const std::string keyNames(keyNameList);
    // Many rows sit just outside a limit: 24:00:00, 12:60:00, scale 17, figure 1000000001. A value
    // that looks like an option is not swallowed, so "--polls --key" reports the missing value of
    // --polls. In the rows with control bytes, the byte 1 comes back as the four characters \x01
    // and a line feed as \n, while the two bytes of a well-formed "ä" stay as they are and the
    // stray byte 9B is escaped.
    const std::vector<Case> cases = {
        {{"--backend", "tty"}, "--backend: expected auto, window, terminal or headless, got 'tty'"},
        {{"--backend=tty"}, "--backend: expected auto, window, terminal or headless, got 'tty'"},
        {{"--start-time", "24:00:00"}, "--start-time: expected HH:MM:SS[.hh], got '24:00:00'"},
        {{"--start-time", "12:60:00"}, "--start-time: expected HH:MM:SS[.hh], got '12:60:00'"},
        {{"--start-time", "12:00:60"}, "--start-time: expected HH:MM:SS[.hh], got '12:00:60'"},
        {{"--start-time", "1:00:00"}, "--start-time: expected HH:MM:SS[.hh], got '1:00:00'"},
        {{"--start-time", "12:00:00.123"},
         "--start-time: expected HH:MM:SS[.hh], got '12:00:00.123'"},
        {{"--start-time", "12:00:00."}, "--start-time: expected HH:MM:SS[.hh], got '12:00:00.'"},
        {{"--start-time=-2:00:00"}, "--start-time: expected HH:MM:SS[.hh], got '-2:00:00'"},
        {{"--start-time", "12:-1:00"}, "--start-time: expected HH:MM:SS[.hh], got '12:-1:00'"},
        {{"--start-time", "12:00:-5"}, "--start-time: expected HH:MM:SS[.hh], got '12:00:-5'"},
        {{"--backend", "headless", "--key", "3"},
         "--key: expected N:KEY with KEY " + keyNames + "; got '3'"},
        {{"--backend", "headless", "--key", "x:3"},
         "--key: expected N:KEY with KEY " + keyNames + "; got 'x:3'"},
        {{"--backend", "headless", "--key", "0:"},
         "--key: expected N:KEY with KEY " + keyNames + "; got '0:'"},
        {{"--backend", "headless", "--key", "0:escape"},
         "--key: expected N:KEY with KEY " + keyNames + "; got '0:escape'"},
        {{"--backend", "headless", "--key", "0:f11"},
         "--key: expected N:KEY with KEY " + keyNames + "; got '0:f11'"},
        {{"--backend", "headless", "--key", "0:ctrl-1"},
         "--key: expected N:KEY with KEY " + keyNames + "; got '0:ctrl-1'"},
        {{"--backend", "headless", "--key", "-1:a"},
         "--key: expected N:KEY with KEY " + keyNames + "; got '-1:a'"},
        {{"--backend", "headless", "--polls", "many"},
         "--polls: expected a whole number, got 'many'"},
        {{"--backend", "headless", "--polls", "-3"}, "--polls: expected a whole number, got '-3'"},
        {{"--speed", "0.2"}, "--speed: expected a number from 0.25 to 20 or max, got '0.2'"},
        {{"--speed", "21"}, "--speed: expected a number from 0.25 to 20 or max, got '21'"},
        {{"--speed", "fast"}, "--speed: expected a number from 0.25 to 20 or max, got 'fast'"},
        {{"--scale", "0"}, "--scale: expected a whole number from 1 to 16, got '0'"},
        {{"--scale", "17"}, "--scale: expected a whole number from 1 to 16, got '17'"},
        {{"--scale", "two"}, "--scale: expected a whole number from 1 to 16, got 'two'"},
        {{"--terminal-mode", "ascii"},
         "--terminal-mode: expected auto, symbols, sixels, kitty or iterm2, got 'ascii'"},
        {{"--record-every", "0"}, "--record-every: expected a whole number of 1 or more, got '0'"},
        {{"--record-every", "99999999999"},
         "--record-every: expected a whole number of 1 or more, got '99999999999'"},
        {{"--kind", "4"}, "--kind: expected 1, 2, 3 or random, got '4'"},
        {{"--kind", "line"}, "--kind: expected 1, 2, 3 or random, got 'line'"},
        {{"--kind", "1", "--figure", "0"},
         "--figure: expected a whole number from 1 to 1000000000, got '0'"},
        {{"--kind", "1", "--figure", "1000000001"},
         "--figure: expected a whole number from 1 to 1000000000, got '1000000001'"},
        {{"--screensaver", "--figure", "100001"},
         "--figure above 100000 needs one kind: a screensaver of random kinds draws the figures "
         "before it; add --kind 1, 2 or 3"},
        {{"--figure", "3"},
         "--figure counts the figures of one kind; add --kind 1, 2, 3 or random"},
        {{"-window-id", "0"}, "--window-id: expected an X window id, got '0'"},
        {{"--window-id", "window"}, "--window-id: expected an X window id, got 'window'"},
        {{"--backend", "headless", "--screenshot", ""}, "--screenshot: the file name is empty"},
        {{"--record", ""}, "--record: the file name is empty"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frobnicate=3"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-hx"}, "unknown option '-hx'"},
        {{"stray"}, "unexpected argument 'stray': linefigs takes options only"},
        {{"--speed"}, "--speed needs a value (X|max)"},
        {{"-C"}, "-C needs a value (DIR)"},
        {{"--backend", "headless", "--polls", "--key", "0:1"}, "--polls needs a value (N)"},
        {{"--scale", "-C", "data"}, "--scale needs a value (N)"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value, got 'yes'"},
        // Window and terminal runs would drop these without a word.
        {{"--key", "0:1"}, "--key is for headless runs only; add --backend headless"},
        {{"--backend", "window", "--polls", "9"},
         "--polls is for headless runs only; add --backend headless"},
        {{"--backend", "terminal", "--screenshot", "a.png"},
         "--screenshot is for headless runs only; add --backend headless"},
        {{"-C", ""}, "-C: the folder name is empty"},
        {{"--data", ""}, "--data: the file name is empty"},
        // A second value would win over the first without a word.
        {{"--kind", "1", "--kind", "2"}, "--kind is given more than once; it takes one value"},
        {{"--backend", "headless", "--polls", "5", "--polls=9"},
         "--polls is given more than once; it takes one value"},
        {{"--backend", "headless", "--screenshot", "a.png", "--screenshot", "b.png"},
         "--screenshot is given more than once; it takes one value"},
        {{"--data", "a", "--data", "a"}, "--data is given more than once; it takes one value"},
        {{"-C", "a", "-C", "b"}, "-C is given more than once; it takes one value"},
        {{"--backend", "window", "--backend", "terminal"},
         "--backend is given more than once; it takes one value"},
        // What the user typed comes back with its control bytes escaped.
        {{"--kind", "1\x1b[31mRED"}, "--kind: expected 1, 2, 3 or random, got '1\\x1B[31mRED'"},
        {{"--backend", "headless", "--key", "0:\x01"},
         "--key: expected N:KEY with KEY " + keyNames + "; got '0:\\x01'"},
        {{"--speed", "f\xC3\xA4st\x9B"},
         "--speed: expected a number from 0.25 to 20 or max, got 'f\xC3\xA4st\\x9B'"},
        {{"--bogus\r"}, "unknown option '--bogus\\x0D'"},
        {{"x\ny"}, "unexpected argument 'x\\ny': linefigs takes options only"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The quotes make an empty argument visible in the trace, as ''.
        for (const std::string& arg : c.args)
            shown += " '" + arg + "'";
        SCOPED_TRACE(shown);
        const CliResult result = parse(c.args);
        EXPECT_FALSE(result.options);
        // Status 2 marks a refused command line; help and version leave with 0.
        EXPECT_EQ(result.exitStatus, 2);
        // The whole text is compared, so extra words from the option library or a second message
        // would fail the case.
        EXPECT_EQ(result.text,
                  "linefigs: " + c.message + "\nRun with --help for more information.\n");
    }
}

TEST(CommandLine, OnlyListsAndFlagsMayBeRepeated) {
    // The second --backend repeats the same value and is refused all the same. The line also holds
    // --fullscreen, which does not go with headless; the text must still name the repeat.
    const CliResult result = parse({"--backend", "headless", "--key", "0:1", "--key", "9:esc",
                                    "--fullscreen", "--fullscreen", "--backend", "headless"});
    EXPECT_FALSE(result.options);
    EXPECT_NE(result.text.find("--backend is given more than once"), std::string::npos)
        << result.text;
    // The same two keys are taken once --backend stands there a single time, and both are kept.
    const CliResult keys = parse({"--backend", "headless", "--key", "0:1", "--key", "9:esc"});
    ASSERT_TRUE(keys.options) << keys.text;
    EXPECT_EQ(keys.options->keys.size(), 2u);
    // -root and --root are two spellings of one flag, so giving both counts as a repeat of a flag
    // and is allowed.
    const CliResult flags = parse({"--square-pixels", "--square-pixels", "-root", "--root"});
    ASSERT_TRUE(flags.options) << flags.text;
    EXPECT_TRUE(flags.options->rootWindow);
}

// Each option is for the front ends that use it; given to another it would be
// dropped without a word, so it is refused with a line naming both.
TEST(CommandLine, OptionsThatDoNotFitTheFrontEndAreRefused) {
    struct Case {
        std::vector<std::string> args;
        // The text between the "linefigs: " in front and the hint about --help.
        std::string message;  // empty: taken
    };
    // Shared by the rows that pair a screensaver option with a front end that cannot show one.
    const std::string screensaverOnly = "it is for the screensaver, which draws on the display";
    // The message names first the option that does not fit, then the one that chose the front end.
    // For "-window-id 9 --fullscreen" that is --fullscreen and then --window-id, with two dashes
    // although one was typed. Options for headless runs keep their own wording, with the advice to
    // add --backend headless.
    const std::vector<Case> cases = {
        {{"--screensaver", "--backend", "terminal"},
         "--screensaver does not go with --backend terminal: " + screensaverOnly},
        {{"--backend", "terminal", "--window-id", "0x5"},
         "--window-id does not go with --backend terminal: " + screensaverOnly},
        {{"--backend", "headless", "--root"},
         "--root does not go with --backend headless: " + screensaverOnly},
        {{"--backend", "headless", "--screensaver"},
         "--screensaver does not go with --backend headless: " + screensaverOnly},
        {{"--backend", "headless", "--window-id", "7"},
         "--window-id does not go with --backend headless: " + screensaverOnly},
        {{"--backend", "headless", "--fullscreen"},
         "--fullscreen does not go with --backend headless: it is for the window"},
        {{"--backend", "headless", "--scale", "2"},
         "--scale does not go with --backend headless: it is for the window"},
        {{"--backend", "headless", "--terminal-mode", "sixels"},
         "--terminal-mode does not go with --backend headless: it is for the terminal"},
        {{"--backend", "headless", "--square-pixels"},
         "--square-pixels does not go with --backend headless: it is for the window and the "
         "screensaver"},
        {{"--backend", "terminal", "--scale", "2"},
         "--scale does not go with --backend terminal: it is for the window"},
        {{"--backend", "terminal", "--square-pixels"},
         "--square-pixels does not go with --backend terminal: it is for the window and the "
         "screensaver"},
        {{"--backend", "window", "--terminal-mode", "kitty"},
         "--terminal-mode does not go with --backend window: it is for the terminal"},
        {{"--screensaver", "--scale", "3"},
         "--scale does not go with --screensaver: it is for the window"},
        {{"-window-id", "9", "--fullscreen"},
         "--fullscreen does not go with --window-id: it is for the window"},
        {{"--root", "--terminal-mode", "symbols"},
         "--terminal-mode does not go with --root: it is for the terminal"},
        {{"--screensaver", "--polls", "3"},
         "--polls is for headless runs only; add --backend headless"},
        // What fits: the control cases.
        {{"--backend", "window", "--screensaver", "--square-pixels", "--speed", "2"}, ""},
        {{"--backend", "window", "--scale", "3", "--fullscreen"}, ""},
        {{"--backend", "terminal", "--terminal-mode", "symbols", "--record", "a.gif"}, ""},
        {{"--scale", "3", "--terminal-mode", "symbols"}, ""},  // auto: either may come
        {{"--backend", "headless", "--polls", "3", "--speed", "max", "--kind", "2"}, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += " '" + arg + "'";
        SCOPED_TRACE(shown);
        const CliResult result = parse(c.args);
        // An accepted row has no refusal to compare, so the checks below are skipped. Such rows
        // guard against a rule that refuses too much.
        if (c.message.empty()) {
            EXPECT_TRUE(result.options) << result.text;
            continue;
        }
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.text,
                  "linefigs: " + c.message + "\nRun with --help for more information.\n");
    }
}

TEST(CommandLine, HelpIsInOurWordsOnly) {
    const CliResult help = parse({"--help"});
    // What the option library adds on its own: types, ranges, choices, its defaults.
    for (const char* clutter : {"TEXT", "INT", "POSITIVE", "{", " in [", "=auto", "=1", "Print ",
                                "Display program", "N:KEY ..."}) {
        // The full help text goes into the failure message, because a short word such as "{" is
        // hard to place without it.
        EXPECT_EQ(help.text.find(clutter), std::string::npos) << clutter << " in:\n" << help.text;
    }
    // The option entries start with two spaces and hold the name with its value form, so they
    // match the option's own entry and not a mention of it in a sentence.
    for (const char* line :
         {"  -h,--help ", "  --version ", "  --backend auto|window|terminal|headless",
          "  --scale N ", "  --record-every K ", "  --key N:KEY ",
          "  --terminal-mode auto|symbols|sixels|kitty|iterm2", "  --kind 1|2|3|random ",
          // The window's own keys, which a launcher's user finds nowhere else.
          "F11 or Alt+Enter toggles full screen", "F12 writes a PNG screenshot",
          "Shift+F12 the figure as an SVG"}) {
        EXPECT_NE(help.text.find(line), std::string::npos) << line << " not in:\n" << help.text;
    }
}

TEST(CommandLine, HelpAndVersionExitWithStatusZero) {
    const CliResult help = parse({"--help"});
    // Options are empty here as after an error. A caller must therefore look at the exit status to
    // tell the two apart.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* option : {"--backend", "-C", "--start-time", "--key", "--polls",
                               "--screenshot", "--speed", "--record"}) {
        EXPECT_NE(help.text.find(option), std::string::npos) << option;
    }
    const CliResult version = parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitStatus, 0);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins with the name and a space.
    EXPECT_EQ(version.text.rfind("linefigs ", 0), 0u) << version.text;
}

TEST(StartTime, FormsAndTheirValues) {
    struct Case {
        const char* text;
        TimeOfDay time;
    };
    // The fraction counts hundredths: .49 is 49, the single digit .5 is 50, and .07 is 7 because
    // its leading zero holds the place of the tenths. The first two rows are the ends of the day.
    const Case cases[] = {
        {"00:00:00", {0, 0, 0, 0}},        {"23:59:59", {23, 59, 59, 0}},
        {"12:34:56.49", {12, 34, 56, 49}}, {"12:34:56.5", {12, 34, 56, 50}},
        {"12:34:56.07", {12, 34, 56, 7}},
    };
    for (const Case& c : cases) {
        const std::optional<TimeOfDay> t = parseTimeOfDay(c.text);
        // ASSERT ends the test at a form that does not parse, before the fields of an empty
        // optional are read.
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->hours, c.time.hours) << c.text;
        EXPECT_EQ(t->minutes, c.time.minutes) << c.text;
        EXPECT_EQ(t->seconds, c.time.seconds) << c.text;
        EXPECT_EQ(t->hundredths, c.time.hundredths) << c.text;
    }
    // Signs inside the fraction are refused, although a number parser might take "+5" or "-1". The
    // trailing space shows that the whole text must match, not just its beginning.
    for (const char* bad :
         {"", "12:00", "12-00-00", "12:00:00.+5", "12:00:00.-1", "ab:cd:ef", "12:00:00 "}) {
        EXPECT_FALSE(parseTimeOfDay(bad)) << bad;
    }
}

}  // namespace

}  // namespace linefigs
