/*
 * Keeps input files open under numbers and reads integers from them, noting along the way what a
 * later message about a file needs. Opening locates the name, turns away missing files and
 * folders, and then stores the file in one map and its facts in another. Reading scans and
 * converts item by item into a temporary buffer, so a failed call hands over no values. Closing
 * drops only the file; the facts stay until the number is next opened.
 */
#include "support/file_table.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "support/byte_source.h"
#include "support/file_lookup.h"
#include "support/input_file.h"
#include "support/item_scanner.h"
#include "support/number_parser.h"
#include "support/numeric_rules.h"
#include "support/path_text.h"
#include "support/run_time_error.h"
#include "support/storage_errors.h"

namespace linefigs {

namespace {
constexpr int lowestFileNumber = 1;
constexpr int highestFileNumber = 127;

void checkFileNumber(int fileNumber, ServiceId service) {
    if (fileNumber < lowestFileNumber || fileNumber > highestFileNumber) {
        raiseError(errorCode::badFileNumber, service);
    }
}
}  // namespace

FileTable::FileTable() : FileTable(standardFileSystem()) {}
// Held by reference, so the file system must outlive the table.
FileTable::FileTable(FileSystem& fileSystem) : fileSystem_(fileSystem) {}
// Defined here because destroying the map of files needs the complete InputFile, which the header
// only declares.
FileTable::~FileTable() = default;

void FileTable::openInput(int fileNumber, std::string_view name) {
    checkFileNumber(fileNumber, ServiceId::OpenInput);
    if (isOpen(fileNumber)) raiseError(errorCode::fileAlreadyOpen, ServiceId::OpenInput);
    ReadingFacts opening;
    opening.fileName = std::string(name);
    // The words need to know why, which the system's report does not say.
    const auto refuse = [&](OpenProblem problem, std::uint8_t code) {
        opening.openProblem = problem;
        opening.failureCode = code;
        // Copied first, because the facts that hold the name are moved into the map before the
        // error is raised.
        const std::string shownName = opening.fileName;
        try {
            facts_[fileNumber] = std::move(opening);
        } catch (const std::bad_alloc&) {
            // Lack of memory for the facts must not hide why the file was refused: the number is
            // left without facts and the original error still goes out.
            facts_.erase(fileNumber);
        }
        raiseError(code, ServiceId::OpenInput, shownName);
    };
    const auto path = locateFile(name);
    if (!path) refuse(OpenProblem::Missing, errorCode::fileNotFound);
    if (path->filename() != pathFromText(name).filename()) {
        // Found by letter case alone: the name read is the one shown.
        opening.fileName = textOfPath(*path);
        // Kept only when the choice was ambiguous: for FIG.DAT beside Fig.dat and fig.dat, the
        // first is opened and both are listed.
        if (std::vector<std::string> alike = namesAlike(name); alike.size() > 1)
            opening.namesAlike = std::move(alike);
    }
    std::error_code error;
    // On some platforms fopen accepts a folder and only reading it fails, so folders are turned
    // away before opening. They share the code of a missing file; the recorded problem tells the
    // two apart.
    if (std::filesystem::is_directory(*path, error)) {
        refuse(OpenProblem::Folder, errorCode::fileNotFound);
    }
    int number = 0;
    std::unique_ptr<ByteSource> source;
    try {
        source = fileSystem_.openForReading(*path, number);
    } catch (const std::bad_alloc&) {
        raiseError(errorCode::outOfMemory, ServiceId::OpenInput, opening.fileName);
    }
    if (!source) {
        refuse(number == EACCES || number == EPERM ? OpenProblem::NoPermission : OpenProblem::Other,
               openFailureCode(number));
    }
    // The facts are moved away below, yet the error after that still needs the name.
    const std::string shownName = opening.fileName;

    std::unique_ptr<InputFile> file;
    try {
        file = std::make_unique<InputFile>(fileNumber, std::move(source), shownName);
    } catch (const std::bad_alloc&) {
        raiseError(errorCode::outOfMemory, ServiceId::OpenInput, shownName);
    }
    try {
        facts_[fileNumber] = std::move(opening);
        files_.emplace(fileNumber, std::move(file));
    } catch (const std::bad_alloc&) {
        raiseError(errorCode::outOfMemory, ServiceId::OpenInput, shownName);
    }
}

void FileTable::readIntegers(int fileNumber, std::span<std::int16_t> values) {
    checkFileNumber(fileNumber, ServiceId::ReadIntegers);
    const auto found = files_.find(fileNumber);
    if (found == files_.end()) raiseError(errorCode::badFileNumber, ServiceId::ReadIntegers);
    InputFile& file = *found->second;

    // A record is a few values: those are converted on the stack, so that a
    // file of many records costs no allocation per record.
    std::array<std::int16_t, 16> small{};
    std::vector<std::int16_t> large;
    // Up to 16 values use the array; 17 or more switch the span to the vector.
    std::span<std::int16_t> converted(small.data(), std::min(values.size(), small.size()));
    if (values.size() > small.size()) {
        large.resize(values.size());
        converted = large;
    }
    // Opening made this entry and closing keeps it, so an open file has its facts here already.
    ReadingFacts& facts = facts_[fileNumber];
    try {
        for (std::int16_t& value : converted) {
            const std::string text = scanItem(file);
            value = convertItem(facts, file, text);
        }
    } catch (const RunTimeError& failure) {
        // The facts are filled in before the error leaves. ReadingStopped is not a RunTimeError,
        // so it passes by without being noted as a failure. Items already converted stay counted:
        // if the third of three fails, the count has grown by two although the caller's values are
        // unchanged.
        noteFailure(facts, file, failure.code());
        // Not a recovery: the same error goes on, now saying where in which file.
        raiseError(failure.code(), failure.service(),
                   file.name() + ", item " + std::to_string(file.itemsStarted()));
    }
    std::copy(converted.begin(), converted.end(), values.begin());
}

// Converts one item and updates the counts. Text that is not wholly a number still yields a value,
// so it counts among both the values and the non-numbers, and the first such item is kept with its
// place.
std::int16_t FileTable::convertItem(ReadingFacts& facts, const InputFile& file,
                                    const std::string& text) {
    std::int16_t value = 0;
    bool wholeText = false;
    try {
        const NumberReading number = readNumber(text);
        value = roundHalfAway(number.value);
        wholeText = number.wholeText;
    } catch (const RunTimeError&) {
        // The item that did not convert, for the words; the error goes on.
        facts.failedItem = ItemSeen{file.itemsStarted(), file.itemStart(), text, 0};
        throw;
    }
    ++facts.values;
    if (!wholeText) {
        ++facts.notNumbers;
        if (!facts.firstNotNumber)
            facts.firstNotNumber = ItemSeen{file.itemsStarted(), file.itemStart(), text, value};
    }
    return value;
}

void FileTable::noteFailure(ReadingFacts& facts, const InputFile& file, std::uint8_t code) {
    facts.failureCode = code;
    // A file holding only a byte 26 is not empty by this test, since that byte was delivered; it
    // shows as ended by Ctrl-Z instead.
    facts.empty = !file.anyByteRead();
    facts.endedByCtrlZ = file.endedByCtrlZ();
    facts.lastByte = file.position();
}

void FileTable::closeFile(int fileNumber) {
    checkFileNumber(fileNumber, ServiceId::CloseFile);
    // Destroying the file also destroys its source, which is what closes a standard stream.
    files_.erase(fileNumber);
}

void FileTable::closeAll() {
    files_.clear();
}

bool FileTable::isOpen(int fileNumber) const {
    return files_.contains(fileNumber);
}

const ReadingFacts* FileTable::readingFacts(int fileNumber) const {
    // The result points into the map, so reading on or reopening the number changes what the
    // caller sees through it.
    const auto found = facts_.find(fileNumber);
    return found == facts_.end() ? nullptr : &found->second;
}

}  // namespace linefigs
