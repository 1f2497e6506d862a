#pragma once

// The web page as the program's host sees it: a few calls into the page's
// JavaScript, which only shows, waits and reports; everything that decides
// stays in C++. No browser type appears here.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/presenting/picture_layout.h"

namespace linefigs::page {

// The address's search part ("?speed=2..."), empty when there is none.
std::string query();

// Makes the file `path` read the file at `url` (relative to the page), a
// piece at a time as the program reads it, downloaded afresh for each run.
// Returns an empty text on success, else what went wrong ("404 Not Found").
std::string streamFile(const std::string& url, const std::string& path);
// Works out the SHA-256 of the file at `url` from a download of its own,
// while the program runs, for the pictures saved of it (linefigs_digest_*).
void digestDownload(const std::string& url);
// The name of the file of the user's that the address's fragment carried (a
// link made after Open file…), unpacked by the page before the program
// started; empty when there is none.
std::string linkedFileName();
// Makes the file `path` read that file, as streamFile does for a download.
void streamLinkedFile(const std::string& path);

// Lets go of what streamed files are still reading: loading is over.
void releaseStreams();

// Makes `size` bytes at `data` the file `path` of the page (the bundled
// str4.DAT); 0 on success, else the negated error number.
int putFile(const char* path, const unsigned char* data, std::size_t size);

// Puts width x height RGBA pixels on show, of which only the `count`
// rectangles at `changed` differ from what the page shows, and the border in
// 0xRRGGBB.
void showPicture(const std::uint8_t* rgba, int width, int height, std::uint32_t borderRgb,
                 const PixelRect* changed, int count);

// The room for the picture in device pixels.
struct Room {
    int w = 0;
    int h = 0;
};
Room room();

// Where the picture goes, in device pixels; the browser scales it to that
// frame by nearest pixel. One to one: in CSS pixels, whatever the display's.
void placePicture(int x, int y, int w, int h, bool oneToOne);

// Yielding to the browser; each resumes the program where it stopped.
// The first animation frame once `delayMs` have passed, or the next one once
// wake() is called (never while the tab is hidden).
void waitForFrame(double delayMs);
void waitForTimer();  // a timer of no delay, which virtual time also advances
void waitForWake();   // until wake() is called: a key, a file, a restart
void wake();

// What the page shows about the run: "drawing", "waiting", "stopped",
// "ended" or "error", with a message in plain words (may be empty).
void setState(const char* state, const std::string& message);
// A few words on what the picture shows, for its text alternative.
void describePicture(const std::string& text);
// The figure on show, in a few quiet words ("TriAng figure 4"); empty at the menu.
void showFigure(const std::string& text);
// The program has reached its first wait for a key, at the menu.
void markFirstWait();

void toggleFullscreen();

}  // namespace linefigs::page
