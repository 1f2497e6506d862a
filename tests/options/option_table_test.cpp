/*
 * Holds the option table against the places that repeat it: the man page's OPTIONS section, the
 * fuzzer's dictionary and the lookups by name. The two text files are read from the source tree
 * when the tests run, cut down to labels or words, and compared with the entries of optionTable().
 * The man page is checked in both directions, so an option missing on either side fails. The
 * dictionary is checked in one, so it may hold further words. The last test needs neither file and
 * checks how the fields of an entry fit together.
 */
#include "host/options/option_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace linefigs {

namespace {

// A file that cannot be opened gives an empty string, not an exception, so each caller asserts
// that the text is not empty before using it.
std::string readSourceFile(const std::string& relative) {
    std::ifstream in(std::string(LINEFIGS_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How an option is written at the head of its paragraph: "-h, --help",
// "--speed X|max".
std::string labelOf(const OptionSpec& option) {
    // The result is looked up as a key among the man page's heads, so the comma and the single
    // spaces must match what rendered() yields to the character.
    std::string label;
    if (!option.shortName.empty()) label = std::string(option.shortName) + ", ";
    label += option.name;
    if (!option.valueName.empty()) label += " " + std::string(option.valueName);
    return label;
}

// A man-page request line as it reads on the page: the macro's arguments
// run together (alternating fonts), quotes and font changes gone, "\-" a hyphen.
std::string rendered(const std::string& line) {
    // The line `.BR \-h ", " \-\-help` becomes "-h, --help": the macro name is skipped, the bare
    // spaces between arguments vanish, and the quoted comma and space stay.
    std::string text;
    bool quoted = false;
    std::size_t i = line.find(' ');
    // Starts after the first space, past the macro's name. A line without a space has no arguments
    // and gives an empty text.
    for (i = i == std::string::npos ? line.size() : i + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            continue;
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'f') {
            // Two here and one from the loop's own step pass over all three characters of the font
            // change.
            i += 2;  // \fB, \fI, \fR, \fP
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
            text += '-';
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

struct ManEntry {
    std::string label;
    bool oneDashToo = false;  // written "(also -name ...)"
};

// The head of every paragraph in the page's OPTIONS section.
std::vector<ManEntry> manOptions(const std::string& page) {
    std::vector<ManEntry> entries;
    std::istringstream lines(page);
    std::string line;
    bool inOptions = false;
    bool headNext = false;
    while (std::getline(lines, line)) {
        // Each section heading decides anew, so the next .SH after OPTIONS ends the collecting.
        if (line.starts_with(".SH")) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (line == ".TP") {
            headNext = true;
            continue;
        }
        // Only the line right after a .TP is a head; the description lines that follow are passed
        // over until the next .TP.
        if (!headNext) continue;
        headNext = false;
        std::string head = rendered(line);
        ManEntry entry;
        // "--speed X (also -speed X)" is cut at the bracket to "--speed X ", and the loop below
        // takes off the space left at its end, so that the label equals labelOf()'s.
        if (const std::size_t also = head.find("(also -"); also != std::string::npos) {
            entry.oneDashToo = true;
            head.erase(also);
        }
        while (head.ends_with(' '))
            head.pop_back();
        entry.label = head;
        entries.push_back(entry);
    }
    return entries;
}

TEST(OptionTable, TheManPageDescribesEveryOptionWithItsValueNameAndNoOther) {
    const std::string page = readSourceFile("docs/man/linefigs.1");
    ASSERT_FALSE(page.empty()) << "docs/man/linefigs.1 cannot be read";
    std::map<std::string, bool> documented;  // label -> also with one dash
    for (const ManEntry& entry : manOptions(page)) {
        // emplace keeps the first entry and reports false for a label already there, which is how
        // a repeated paragraph is noticed.
        EXPECT_TRUE(documented.emplace(entry.label, entry.oneDashToo).second)
            << entry.label << " is described twice";
    }
    std::set<std::string> declared;
    for (const OptionSpec& option : optionTable()) {
        const std::string label = labelOf(option);
        declared.insert(label);
        const auto found = documented.find(label);
        if (found == documented.end()) {
            ADD_FAILURE() << "the man page's OPTIONS has no paragraph headed \"" << label << "\"";
            continue;
        }
        EXPECT_EQ(found->second, option.oneDashToo) << label << ": the one-dash spelling";
    }
    for (const auto& [label, oneDash] : documented) {
        EXPECT_TRUE(declared.contains(label))
            << "the man page describes \"" << label << "\", which the option table lacks";
    }
}

TEST(OptionTable, TheFuzzDictionaryHoldsEveryNameAndChosenValue) {
    const std::string dictionary = readSourceFile("fuzz/cli_fuzzer.dict");
    ASSERT_FALSE(dictionary.empty()) << "fuzz/cli_fuzzer.dict cannot be read";
    std::set<std::string> words;
    std::istringstream lines(dictionary);
    std::string line;
    while (std::getline(lines, line)) {
        // A word counts only if it fills its line between quotes; other lines are passed over. The
        // size test keeps a lone quote from serving as both ends.
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
            words.insert(line.substr(1, line.size() - 2));
        }
    }
    const auto expectWord = [&words](std::string_view word, const OptionSpec& option) {
        EXPECT_TRUE(words.contains(std::string(word)))
            << "fuzz/cli_fuzzer.dict lacks \"" << word << "\" of " << option.name;
    };
    for (const OptionSpec& option : optionTable()) {
        expectWord(option.name, option);
        if (!option.shortName.empty()) expectWord(option.shortName, option);
        if (option.oneDashToo) expectWord(option.name.substr(1), option);
        // Of a list of choices, the words written as they are ("max", not "X").
        std::string_view choices = option.valueName;
        // Without a bar the value name is a mere placeholder and gives the dictionary nothing to
        // hold.
        if (choices.find('|') == std::string_view::npos) continue;
        // For "X|max" the first turn takes "X", which the capital letter rules out, and leaves
        // "max"; the second finds no bar, expects "max" and empties the rest, which ends the loop.
        while (!choices.empty()) {
            const std::size_t bar = choices.find('|');
            const std::string_view choice = choices.substr(0, bar);
            const bool literal = choice.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") ==
                                 std::string_view::npos;
            if (literal) expectWord(choice, option);
            choices = bar == std::string_view::npos ? std::string_view{} : choices.substr(bar + 1);
        }
    }
}

TEST(OptionTable, EveryEntryIsAFlagAValueOrAnExitAndHasANameOfItsOwn) {
    // Long and short names share one set, so a short name may not repeat a long one either.
    std::set<std::string_view> names;
    std::set<std::string_view> pageNames;
    for (const OptionSpec& option : optionTable()) {
        SCOPED_TRACE(std::string(option.name));
        EXPECT_TRUE(names.insert(option.name).second);
        if (!option.shortName.empty()) {
            EXPECT_TRUE(names.insert(option.shortName).second);
        }
        // Compares addresses: the lookup must return the table's own entry, not a copy or an
        // earlier one of the same name.
        EXPECT_EQ(optionNamed(option.name), &option);
        EXPECT_FALSE(option.help.empty());
        const bool exits = option.role == OptionRole::Help || option.role == OptionRole::Version;
        if (exits) {
            EXPECT_TRUE(option.valueName.empty() && option.read == nullptr &&
                        option.flag == nullptr);
        } else if (option.valueName.empty()) {
            EXPECT_NE(option.flag, nullptr) << "a flag sets a field";
            EXPECT_EQ(option.read, nullptr);
        } else {
            EXPECT_NE(option.read, nullptr) << "a value is read";
            EXPECT_EQ(option.flag, nullptr);
        }
        // An option offered on the page needs a parameter name that no other entry uses and that
        // leads back to the same entry.
        if (option.onPage) {
            EXPECT_FALSE(exits);
            EXPECT_FALSE(option.expected.empty()) << "the page names what it takes";
            EXPECT_TRUE(pageNames.insert(pageParameterName(option)).second);
            EXPECT_EQ(pageParameterNamed(pageParameterName(option)), &option);
        }
    }
    EXPECT_EQ(optionNamed("--no-such-option"), nullptr);
    EXPECT_EQ(pageParameterNamed("backend"), nullptr) << "the page has no backend to choose";
}

}  // namespace

}  // namespace linefigs
