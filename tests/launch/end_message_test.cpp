#include "host/launch/end_message.h"

#include <gtest/gtest.h>

#include <string>

namespace linefigs {

namespace {
struct EndCase {
    const char* name;
    ProgramEnd end;
    std::string expected;
};

TEST(EndMessage, NamesTheDetailAndHintsAtTheBundledDataWhenStr4IsMissing) {
    const EndCase cases[] = {
        {"normal end", {EndKind::Normal, "", ""}, ""},
        {"stopped", {EndKind::Stopped, "", ""}, ""},
        {"missing data",
         {EndKind::Error, "File not found at address 0004:0040", "str4.DAT"},
         "linefigs: File not found at address 0004:0040 (no str4.DAT here; try -C "
         "/opt/lf/share/linefigs)\n"},
        {"short data",
         {EndKind::Error, "Input past end at address 0004:0043", "str4.DAT"},
         "linefigs: Input past end at address 0004:0043 (str4.DAT)\n"},
        {"another file missing",
         {EndKind::Error, "File not found at address 0004:0040", "other.DAT"},
         "linefigs: File not found at address 0004:0040 (other.DAT)\n"},
        {"no detail",
         {EndKind::Error, "Overflow at address 0005:0032", ""},
         "linefigs: Overflow at address 0005:0032\n"},
    };
    for (const EndCase& c : cases) {
        EXPECT_EQ(endMessage(c.end, "/opt/lf/share/linefigs"), c.expected) << c.name;
    }
    // Where no data came with the program, there is none to point to.
    EXPECT_EQ(endMessage(cases[2].end, ""),
              "linefigs: File not found at address 0004:0040 (no str4.DAT here)\n");
}
}  // namespace

}  // namespace linefigs
