/*
 * Feeds KeyDecoder the bytes a terminal sends and compares the PC keys that come out, written as
 * short text. Most cases sit in one table that a single parameterized test runs through; the other
 * tests cover overlong input, what is held between reads, and the escape wait. The decoder appends
 * keys to the caller's vector and holds an unfinished sequence until more bytes come. It doesn't
 * time the wait itself: the caller says that it is over by calling flush().
 */
#include "host/terminal/key_decoder.h"

#include <gtest/gtest.h>
#include <ostream>

#include <string>
#include <vector>

namespace linefigs {

namespace {
// Keys written as "c13" (character 13) or "s72" (0 + scan code 72).
std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys) {
        if (!text.empty()) text += ' ';
        // The scan code is shown only when there is no character, so a key that carries both
        // appears by its character alone.
        text += key.character != 0 ? "c" + std::to_string(key.character)
                                   : "s" + std::to_string(key.scanCode);
    }
    return text;
}

// One row of the table. A sequence cut in two by the terminal is written as two reads, and the
// expected keys are those of all reads and the flush together.
struct DecodeCase {
    const char* name;
    std::vector<std::string> reads;  // what each read from the terminal brought
    bool waitOver;                   // the escape wait ran out after the last read
    const char* keys;
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyDecoding : public testing::TestWithParam<DecodeCase> {};

// All reads go to the same decoder and into the same vector, so the case checks the order of keys
// across reads too.
TEST_P(KeyDecoding, GivesThePcKeys) {
    const DecodeCase& c = GetParam();
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const std::string& read : c.reads)
        decoder.feed(read, keys);
    if (c.waitOver) decoder.flush(keys);
    EXPECT_EQ(describe(keys), c.keys);
    // After the wait nothing may stay held, or the next key typed would be taken as part of an old
    // sequence.
    if (c.waitOver) {
        EXPECT_FALSE(decoder.pending());
    }
}

// A \x escape takes in all hex digits that follow it, so Esc and a digit are written as two
// literals. The zero byte needs a string of given length, as a plain literal would end before it.
// Expected text without keys means that the bytes are either held or dropped: the lone Esc is held
// without a flush, and comes out as c27 with one.
const DecodeCase decodeCases[] = {
    // Characters
    {"Letters", {"ab"}, false, "c97 c98"},
    {"EnterIsCarriageReturn", {"\r"}, false, "c13"},
    {"LineFeedIsEnterToo", {"\n"}, false, "c13"},
    {"BackspaceAsDelete", {"\x7f"}, false, "c8"},
    {"BackspaceAsBackspace", {"\b"}, false, "c8"},
    {"Tab", {"\t"}, false, "c9"},
    {"CtrlCIsCodeThree", {"\x03"}, false, "c3"},
    {"CtrlAtHasNoCharacter", {std::string(1, '\0')}, false, "s3"},
    {"Utf8CharactersAreDropped", {"a\xc3\xa9z"}, false, "c97 c122"},
    // Esc and its wait
    {"LoneEscWaits", {"\x1b"}, false, ""},
    {"LoneEscAfterTheWait", {"\x1b"}, true, "c27"},
    {"TwoEscsAfterTheWait", {"\x1b\x1b"}, true, "c27 c27"},
    {"EscThenEnter", {"\x1b\r"}, false, "c27 c13"},
    {"EscThenSpace", {"\x1b "}, false, "c27 c32"},
    {"EscAndBracketTypedTogether", {"\x1b["}, true, "c27 c91"},
    {"AltLetter", {"\x1bx"}, false, "s45"},
    {"AltDigit",
     {"\x1b"
      "2"},
     false,
     "s121"},
    {"AltZero",
     {"\x1b"
      "0"},
     false,
     "s129"},
    {"EscOAloneIsAltO", {"\x1bO"}, true, "s24"},
    // Cursor keys, both forms
    {"ArrowsCsi", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, false, "s72 s80 s77 s75"},
    {"ArrowsSs3", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, false, "s72 s80 s77 s75"},
    {"ArrowWithCtrl", {"\x1b[1;5A"}, false, "s72"},
    {"HomeEndLetters", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, false, "s71 s79 s71 s79"},
    {"HomeEndVt", {"\x1b[1~\x1b[4~"}, false, "s71 s79"},
    {"HomeEndRxvt", {"\x1b[7~\x1b[8~"}, false, "s71 s79"},
    {"InsertDelete", {"\x1b[2~\x1b[3~"}, false, "s82 s83"},
    {"DeleteWithCtrl", {"\x1b[3;5~"}, false, "s83"},
    {"PageUpPageDown", {"\x1b[5~\x1b[6~"}, false, "s73 s81"},
    {"ShiftTab", {"\x1b[Z"}, false, "s15"},
    // Function keys
    {"F1ToF4Xterm", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, false, "s59 s60 s61 s62"},
    {"F1ToF5Vt", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}, false, "s59 s60 s61 s62 s63"},
    {"F1ToF5LinuxConsole", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, false, "s59 s60 s61 s62 s63"},
    {"F6ToF10", {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}, false, "s64 s65 s66 s67 s68"},
    {"F11F12", {"\x1b[23~\x1b[24~"}, false, "s133 s134"},
    {"ShiftF1", {"\x1b[1;2P"}, false, "s59"},
    {"KeypadInApplicationMode", {"\x1bOp\x1bOy\x1bOM"}, false, "c48 c57 c13"},
    // Sequences split over reads
    {"SequenceSplitAfterEsc", {"\x1b", "[A"}, false, "s72"},
    {"SequenceByteByByte", {"\x1b", "[", "1", "5", "~"}, false, "s63"},
    {"SequenceThenKeysInOneRead", {"\x1b[Dq"}, false, "s75 c113"},
    // What is not a key
    {"DeviceReplySwallowed", {"\x1b[?1;2cx"}, false, "c120"},
    {"KittyGraphicsReplySwallowed", {"1\x1b_Gi=31;OK\x1b\\2"}, false, "c49 c50"},
    {"ReplySplitAcrossReads", {"\x1b_Gi=31;", "EINVAL\x1b", "\\ "}, false, "c32"},
    {"StatusStringEndedByBel", {"\x1b]11;rgb:0000/0000/0000\a3"}, false, "c51"},
    {"UnfinishedReplyDroppedAfterTheWait", {"\x1b_Gi=31"}, true, ""},
    {"PasteMarkerSwallowed", {"\x1b[200~hi\x1b[201~"}, false, "c104 c105"},
    {"UnknownTildeNumber", {"\x1b[99~"}, false, ""},
    {"UnfinishedSequenceDroppedAfterTheWait", {"\x1b[1;"}, true, ""},
    {"BrokenSequenceKeepsTheByteThatBrokeIt", {"\x1b[1\x03"}, false, "c3"},
    {"OverlongSequenceDroppedWithoutWaiting", {"\x1b[" + std::string(40, '1')}, false, ""},
    {"OverlongSequenceDroppedUpToItsFinalByte",
     {"\x1b[" + std::string(40, '1') + "Ax"},
     false,
     "c120"},
    {"OverlongSingleShiftDropped", {"\x1bO" + std::string(40, '1') + "Px"}, false, "c120"},
    {"OverlongReplyDroppedUpToItsTerminator",
     {"\x1bP" + std::string(3000, 'a') + "\x1b\\x"},
     false,
     "c120"},
    {"OverlongReplyDroppedUpToItsBell", {"\x1b_" + std::string(3000, 'a') + "\ax"}, false, "c120"},
};

// However the terminal cuts the bytes into reads, the keys are the same; a
// reply that never ends is not held whole (fed byte by byte, holding it made
// each byte cost as much as all before it).
TEST(KeyDecoder, OverlongRunsGiveTheSameKeysInOneReadOrByteByByte) {
    // Each run ends in byte 2 after its final byte or terminator, so c2 must be the only key: more
    // would mean that part of the run leaked out as typing, none that the decoder missed its end.
    // In the second run Esc, P and 253 letters make 255 bytes, and the terminator's Esc is the
    // 256th.
    const std::string runs[] = {
        "\x1b[*" + std::string(44, '(') + "B\x02",
        // The terminator's Esc falls on the cut of the reply.
        "\x1bP" + std::string(253, 'a') + "\x1b\\\x02",
        "\x1b]" + std::string(100000, ';') + "\a\x02",
    };
    for (const std::string& sent : runs) {
        KeyDecoder whole;
        std::vector<Key> wholeKeys;
        whole.feed(sent, wholeKeys);
        KeyDecoder bytes;
        std::vector<Key> byteKeys;
        for (char c : sent) {
            bytes.feed(std::string(1, c), byteKeys);
            // Checked after each byte, so the limit holds all along the run of 100000 semicolons
            // and not just at its end.
            EXPECT_LE(bytes.heldBytes(), 256u);
        }
        // The message shows only the first bytes, enough to tell the runs apart without printing
        // all of a long one.
        EXPECT_EQ(describe(wholeKeys), "c2") << sent.substr(0, 8);
        EXPECT_EQ(describe(byteKeys), "c2") << sent.substr(0, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoding, testing::ValuesIn(decodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             // gtest wants these names unique and made of letters, digits or
                             // underscores, so a new row in the table needs such a name.
                             return std::string(info.param.name);
                         });

TEST(KeyDecoder, HoldsOnlyAnUnfinishedSequence) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    // The letter comes out at once; only the bytes from Esc on are held back.
    decoder.feed("a\x1b[", keys);
    EXPECT_EQ(describe(keys), "c97");
    EXPECT_TRUE(decoder.pending());
    decoder.feed("B", keys);
    // The vector was not cleared, so it shows the first key followed by the arrow that the second
    // read completed.
    EXPECT_EQ(describe(keys), "c97 s80");
    EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, KeysAfterAnExpiredEscArriveOnTheirOwn) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed("\x1b", keys);
    // Ends the wait, which turns the held Esc into a key of its own. The "[A" that follows is then
    // two typed characters (c91 c65) and not the rest of a cursor key (s72).
    decoder.flush(keys);
    decoder.feed("[A", keys);
    EXPECT_EQ(describe(keys), "c27 c91 c65");
}

TEST(KeyDecoder, FlushWithNothingHeldGivesNothing) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    // Flushing is harmless both before the first byte and after a key that is already complete:
    // neither call adds an Esc or repeats the key.
    decoder.flush(keys);
    decoder.feed("x", keys);
    decoder.flush(keys);
    EXPECT_EQ(describe(keys), "c120");
}
}  // namespace

}  // namespace linefigs
