/*
 * Turns the facts of a data load into lines that go to the stream at once or gather in one string
 * for later.
 */
#include "host/launch/data_notices.h"

#include "host/data_messages/data_words.h"

namespace linefigs {

void DataNotices::coordinatesLoaded(const ReadingFacts& facts) {
    platform_.coordinatesLoaded(facts);
    // An empty text means nothing to tell.
    for (const std::string& words : {namesAlikeWords(facts), notNumbersWords(facts)}) {
        if (!words.empty()) tell(words);
    }
}

void DataNotices::tell(const std::string& words) {
    const std::string line = "linefigs: " + words + '\n';
    if (holdBack_) {
        heldBack_ += line;
    } else {
        out_ << line << std::flush;
    }
}

}  // namespace linefigs
