#include "host/web/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// The page's script (shell.html) defines Module.linefigsPage with the DOM
// work; these calls only hand values over to it.

// clang-format off
EM_JS(char*, js_query, (), {
    return Module.linefigsText(window.location.search);
});

EM_ASYNC_JS(char*, js_stream_file, (const char* url, const char* path), {
    const source = UTF8ToString(url);
    const target = UTF8ToString(path);
    try {
        const response = await fetch(source);
        if (!response.ok) return Module.linefigsText(response.status + " " + response.statusText);
        // The file the program opens stands empty (web_main.cpp made it); its
        // bytes come from the download.
        Module.linefigsStreams.put(target, Module.linefigsPage.addressSource(source, response));
        return Module.linefigsText("");
    } catch (error) {
        // A browser says no more than "Failed to fetch" when another site's
        // file is refused to this page: the likely reason, in plain words.
        let text = String(error.message || error);
        let elsewhere = false;
        try { elsewhere = new URL(source, location.href).origin !== location.origin; } catch (e) {}
        if (elsewhere) {
            text += ". A page may read a file of another site only where that site allows it " +
                    "(the browser's cross-origin rules, CORS): put the file beside the page, " +
                    "or choose it with Open file… on the page";
        }
        return Module.linefigsText(text);
    }
});

EM_JS(void, js_digest_download, (const char* url), {
    const page = Module.linefigsPage;
    page.digestData(page.addressSource(UTF8ToString(url)));
});

EM_JS(char*, js_linked_file_name, (), {
    const file = Module.linefigsPage.linkedFile;
    return Module.linefigsText(file ? file.name : "");
});

EM_JS(void, js_stream_linked_file, (const char* path), {
    const page = Module.linefigsPage;
    Module.linefigsStreams.put(UTF8ToString(path), page.fileSource(page.linkedFile));
    page.digestOwnFile();
});

EM_JS(void, js_release_streams, (), {
    Module.linefigsStreams.release();
});

// Pixels and rectangles are passed as views into the program's memory, not as copies. `rects` is a
// byte address while HEAP32 counts in ints, hence the shift: address 4096 with a count of 2 covers
// ints 1024 to 1031.
EM_JS(void, js_show_picture, (const std::uint8_t* rgba, int width, int height, int border,
                             const int* rects, int count), {
    Module.linefigsPage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width,
                                    height, border, HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
});

EM_JS(int, js_room_width, (), { return Module.linefigsPage.room().w; });
EM_JS(int, js_room_height, (), { return Module.linefigsPage.room().h; });

EM_JS(void, js_place_picture, (int x, int y, int w, int h, int oneToOne), {
    Module.linefigsPage.placePicture(x, y, w, h, oneToOne !== 0);
});

EM_ASYNC_JS(void, js_wait_for_frame, (double delay), {
    // No frame is asked for until then: every frame asked for costs the
    // browser a round of its compositor, even one that draws nothing.
    if (delay > 0) {
        // Whichever comes first, the timer or wake(), ends the delay; the animation frame below is
        // still waited for.
        await new Promise(resolve => {
            const timer = setTimeout(resolve, delay);
            Module.linefigsWake = () => { clearTimeout(timer); resolve(); };
        });
        // Emptied so that a later wake() does not call the resolver of a finished wait.
        Module.linefigsWake = null;
    }
    // A hidden tab waits to be shown: not every browser stops its frames there
    // (Firefox still runs a frame asked for before the tab was hidden).
    for (;;) {
        while (document.hidden) {
            await new Promise(resolve => document.addEventListener("visibilitychange", resolve, {once: true}));
        }
        await new Promise(resolve => requestAnimationFrame(() => resolve()));
        // The tab may have been hidden between the request and its frame; such a frame does not
        // count and the wait starts over.
        if (!document.hidden) break;
    }
});

EM_ASYNC_JS(void, js_wait_for_timer, (), {
    await new Promise(resolve => setTimeout(resolve, 0));
});

EM_ASYNC_JS(void, js_wait_for_wake, (), {
    await new Promise(resolve => { Module.linefigsWake = resolve; });
    Module.linefigsWake = null;
});

// A wake is not remembered: with no wait in progress the slot is empty and the call does nothing.
EM_JS(void, js_wake, (), {
    if (Module.linefigsWake) Module.linefigsWake();
});

EM_JS(void, js_set_state, (const char* state, const char* message), {
    Module.linefigsPage.setState(UTF8ToString(state), UTF8ToString(message));
});

EM_JS(void, js_describe_picture, (const char* text), {
    Module.linefigsPage.setDescription(UTF8ToString(text));
});

EM_JS(void, js_show_figure, (const char* text), {
    Module.linefigsPage.showFigure(UTF8ToString(text));
});

EM_JS(void, js_mark_first_wait, (), {
    Module.linefigsPage.markFirstWait();
});

EM_JS(void, js_toggle_fullscreen, (), {
    Module.linefigsPage.toggleFullscreen();
});
// clang-format on

// The page's own file layer (page_files.js).
extern "C" int linefigs_put_file(const char* path, const unsigned char* data, std::size_t size);

namespace linefigs {

namespace {
// Takes ownership of `text`, which must come from malloc(), and frees it once copied; null gives
// an empty string.
std::string takeText(char* text) {
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}
}  // namespace

namespace page {

std::string query() {
    return takeText(js_query());
}

std::string streamFile(const std::string& url, const std::string& path) {
    return takeText(js_stream_file(url.c_str(), path.c_str()));
}

void digestDownload(const std::string& url) {
    js_digest_download(url.c_str());
}

std::string linkedFileName() {
    return takeText(js_linked_file_name());
}

void streamLinkedFile(const std::string& path) {
    js_stream_linked_file(path.c_str());
}

void releaseStreams() {
    js_release_streams();
}

int putFile(const char* path, const unsigned char* data, std::size_t size) {
    return linefigs_put_file(path, data, size);
}

void showPicture(const std::uint8_t* rgba, int width, int height, std::uint32_t borderRgb,
                 const PixelRect* changed, int count) {
    // The script reads the rectangles as one flat run of ints, four to each, so padding or another
    // field in PixelRect would shift all that follow.
    static_assert(sizeof(PixelRect) == 4 * sizeof(int));
    js_show_picture(rgba, width, height, static_cast<int>(borderRgb),
                    reinterpret_cast<const int*>(changed), count);
}

Room room() {
    // A script function hands back a single number, so width and height are asked for in two
    // calls.
    return {js_room_width(), js_room_height()};
}

void placePicture(int x, int y, int w, int h, bool oneToOne) {
    js_place_picture(x, y, w, h, oneToOne ? 1 : 0);
}

void waitForFrame(double delayMs) {
    js_wait_for_frame(delayMs);
}
void waitForTimer() {
    js_wait_for_timer();
}
void waitForWake() {
    js_wait_for_wake();
}
void wake() {
    js_wake();
}

void setState(const char* state, const std::string& message) {
    // UTF8ToString() copies the text during the call, so the pointers need not outlive it.
    js_set_state(state, message.c_str());
}

void describePicture(const std::string& text) {
    js_describe_picture(text.c_str());
}

void showFigure(const std::string& text) {
    js_show_figure(text.c_str());
}

void markFirstWait() {
    js_mark_first_wait();
}

void toggleFullscreen() {
    js_toggle_fullscreen();
}

}  // namespace page

}  // namespace linefigs
