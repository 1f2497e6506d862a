#include "support/item_scanner.h"

#include "support/input_file.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {
constexpr int space = 32;
constexpr int comma = 44;
constexpr int carriageReturn = 13;
constexpr int lineFeed = 10;

// One line end is CR, LF, CR LF or LF CR: the partner of the byte just read
// is consumed, anything else is left for the next item.
void finishLineEnd(InputFile& file, int first) {
    const int partner = first == carriageReturn ? lineFeed : carriageReturn;
    const int next = file.read();
    if (next != partner && next != InputFile::endOfBytes) file.putBack(next);
}

// After a space that ended an item: the rest of the spaces, then at most one
// comma or line end belong to the same separator.
void finishSpaceRun(InputFile& file) {
    int next = file.read();
    while (next == space)
        next = file.read();
    if (next == comma || next == InputFile::endOfBytes) return;
    if (next == carriageReturn || next == lineFeed) {
        finishLineEnd(file, next);
        return;
    }
    file.putBack(next);
}
}  // namespace

std::string scanItem(InputFile& file) {
    file.startItem();
    int byte = file.read();
    while (byte == space)
        byte = file.read();
    if (byte == InputFile::endOfBytes) raiseError(errorCode::inputPastEnd, ServiceId::ScanItem);
    file.markItemStart();

    std::string item;
    for (; byte != InputFile::endOfBytes; byte = file.read()) {
        if (byte == 0) continue;  // dropped, though it has begun the item
        if (byte == comma) break;
        // LF ends an item just as CR does, so that files with Unix line ends
        // read the same values as files with CR LF.
        if (byte == carriageReturn || byte == lineFeed) {
            finishLineEnd(file, byte);
            break;
        }
        if (byte == space) {
            finishSpaceRun(file);
            break;
        }
        item.push_back(static_cast<char>(byte));
        if (item.size() == maxItemLength) break;
    }
    return item;
}

}  // namespace linefigs
