/*
 * Checks the line that endMessage gives for the end of a run: nothing after a normal or stopped
 * end, and for an error the program's name, the message and any file in brackets. When str4.DAT is
 * not found, the line also suggests a directory for -C.
 */
#include "host/end_message.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct EndCase {
    const char* name;
    ProgramEnd end;
    std::string expected;  // the whole line, or its start when hinted
    bool hinted;
};

TEST(EndMessage, NamesTheDetailAndHintsAtTheInstalledDataWhenStr4IsMissing) {
    const EndCase cases[] = {
        {"normal end", {EndKind::normal, "", ""}, "", false},
        {"stopped", {EndKind::stopped, "", ""}, "", false},
        {"missing data",
         {EndKind::error, "File not found at address 0004:0040", "str4.DAT"},
         "linefigs: File not found at address 0004:0040 (no str4.DAT here; try -C /",
         true},
        {"short data",
         {EndKind::error, "Input past end at address 0004:0043", "str4.DAT"},
         "linefigs: Input past end at address 0004:0043 (str4.DAT)\n",
         false},
        {"another file missing",
         {EndKind::error, "File not found at address 0004:0040", "other.DAT"},
         "linefigs: File not found at address 0004:0040 (other.DAT)\n",
         false},
        {"no detail",
         {EndKind::error, "Overflow at address 0005:0032", ""},
         "linefigs: Overflow at address 0005:0032\n",
         false},
    };
    for (const EndCase& c : cases) {
        const std::string line = endMessage(c.end);
        if (!c.hinted) {
            EXPECT_EQ(line, c.expected) << c.name;
            continue;
        }
        // The directory in the hint is left open, so only the two ends of the line are compared.
        // The expected start closes with "/", which makes the path absolute.
        EXPECT_TRUE(line.starts_with(c.expected)) << c.name << ": " << line;
        EXPECT_TRUE(line.ends_with("/linefigs)\n")) << c.name << ": " << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << c.name << ": one line";
    }
}
}  // namespace
