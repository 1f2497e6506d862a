/*
 * Checks when a KindChooser answers a poll in the user's place and with which key. Each test polls
 * a Keyboard through pollWith, naming the purpose of the poll, and compares the string read with
 * the expected key or with nothing. The chooser remembers what went before, so the order and
 * number of polls are part of each test.
 */
#include "host/input/kind_chooser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/keyboard.h"

namespace linefigs {

namespace {

// Runs one poll through the chooser and returns what the program would read.
std::string pollWith(KindChooser& chooser, Keyboard& keyboard, PollPurpose purpose) {
    // The chooser goes first, so that a key it gives is read by this same poll and not by the next
    // one.
    chooser.beforePoll(purpose, keyboard);
    return std::string(keyboard.poll().view());
}

TEST(KindChooser, AnswersOnlyTheMenusFirstPollOutsideScreensaverMode) {
    struct Case {
        KindChoice choice;
        const char* key;
    };
    for (const Case& c : {Case{KindChoice::Line, "1"}, Case{KindChoice::Angle, "2"},
                          Case{KindChoice::TriAng, "3"}}) {
        // A new chooser and keyboard for each kind, since the one answer is used up by the first
        // wait.
        KindChooser chooser(c.choice, false, 1);
        Keyboard keyboard;
        EXPECT_EQ(pollWith(chooser, keyboard, PollPurpose::Waiting), c.key);
        // Many drawing steps pass without a key, which shows that the answer does not come back
        // with time.
        for (int step = 0; step < 2000; ++step) {
            ASSERT_EQ(pollWith(chooser, keyboard, PollPurpose::DrawingStep), "");
        }
        // The menu again after Esc, or a freeze: the user's to answer.
        EXPECT_EQ(pollWith(chooser, keyboard, PollPurpose::Waiting), "");
        EXPECT_EQ(pollWith(chooser, keyboard, PollPurpose::Waiting), "");
    }
}

TEST(KindChooser, TheMenuChoiceAnswersNothing) {
    // Even with screensaver mode on, the choice Menu leaves each wait to the user.
    KindChooser chooser(KindChoice::Menu, true, 1);
    Keyboard keyboard;
    for (int poll = 0; poll < 800; ++poll) {
        ASSERT_EQ(pollWith(chooser, keyboard, PollPurpose::Waiting), "");
        ASSERT_EQ(pollWith(chooser, keyboard, PollPurpose::DrawingStep), "");
    }
}

// One figure as the program polls it: draw pass, pause, erase pass, pause.
std::string figure(KindChooser& chooser, Keyboard& keyboard) {
    // Keys from all polls are joined, so an empty result means that not one of them was answered.
    std::string keys;
    for (PollPurpose purpose : {PollPurpose::DrawingStep, PollPurpose::PauseStep}) {
        for (int pass = 0; pass < 2; ++pass) {
            const int polls = purpose == PollPurpose::DrawingStep ? 361 : 400;
            for (int poll = 0; poll < polls; ++poll)
                keys += pollWith(chooser, keyboard, purpose);
        }
    }
    return keys;
}

TEST(KindChooser, ScreensaverModeAnswersEveryWaitWithTheGivenKind) {
    KindChooser chooser(KindChoice::Angle, true, 1);
    Keyboard keyboard;
    for (int trip = 0; trip < 3; ++trip) {
        EXPECT_EQ(pollWith(chooser, keyboard, PollPurpose::Waiting), "2");
        // A fixed kind needs no menu trips: the figures go on by themselves.
        EXPECT_EQ(figure(chooser, keyboard), "");
    }
}

TEST(KindChooser, ScreensaverModeWithARandomKindGoesToTheMenuAfterEachErasePass) {
    KindChooser chooser(KindChoice::Random, true, 7);
    Keyboard keyboard;
    std::set<std::string> kinds;
    // Each trip starts at the menu again, because the Esc that ended the trip before leads back
    // there.
    for (int trip = 0; trip < 30; ++trip) {
        const std::string kind = pollWith(chooser, keyboard, PollPurpose::Waiting);
        ASSERT_TRUE(kind == "1" || kind == "2" || kind == "3") << kind;
        kinds.insert(kind);
        int step = 0;
        // The draw pass takes 361 polls and none may bring Esc, or the figure would be cut off
        // before its pause.
        for (; step < 361; ++step) {
            ASSERT_EQ(pollWith(chooser, keyboard, PollPurpose::DrawingStep), "");
        }
        for (int pause = 0; pause < 400; ++pause) {
            ASSERT_EQ(pollWith(chooser, keyboard, PollPurpose::PauseStep), "");
        }
        // The erase pass is checked for 360 polls only; its 361st stands alone below, where the
        // Esc is due.
        for (step = 0; step < 360; ++step) {
            ASSERT_EQ(pollWith(chooser, keyboard, PollPurpose::DrawingStep), "");
        }
        // Esc at the poll after the last erase step: the screen is plain again.
        ASSERT_EQ(pollWith(chooser, keyboard, PollPurpose::DrawingStep), "\x1b");
    }
    // Thirty trips must bring up all three kinds; a chooser stuck on one kind would leave a set of
    // size 1.
    EXPECT_EQ(kinds.size(), 3u);
}

TEST(KindChooser, ARandomKindOutsideScreensaverModeIsChosenOnce) {
    KindChooser chooser(KindChoice::Random, false, 7);
    Keyboard keyboard;
    const std::string kind = pollWith(chooser, keyboard, PollPurpose::Waiting);
    EXPECT_TRUE(kind == "1" || kind == "2" || kind == "3") << kind;
    for (int count = 0; count < 3; ++count)
        EXPECT_EQ(figure(chooser, keyboard), "");
}

}  // namespace

}  // namespace linefigs
