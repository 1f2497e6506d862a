// The program on a web page: runs it again and again (after its end, or when
// the page gives it a new coordinate file) as a loop, never by recursion.

#include <emscripten.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "app/program.h"
#include "host/pictures/screenshot_name.h"
#include "host/web/browser_keys.h"
#include "host/web/page.h"
#include "host/web/page_options.h"
#include "host/web/web_backend.h"
#include "host/web/web_session.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
// The bundled str4.DAT is built into the page there; a file of the page's
// address or of the user goes into a folder of its own.
constexpr const char* pageDataDirectory = "/page";
constexpr const char* userDataDirectory = "/user";

std::optional<WebSession> session;

void requestRestart() {
    session->restartRequested = true;
    page::wake();
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    const BrowserKeyPress press{event->key,         event->code,          event->ctrlKey != 0,
                                event->altKey != 0, event->shiftKey != 0, event->metaKey != 0,
                                event->repeat != 0};
    const KeyAction action = actionForBrowserKey(press);
    if (action.kind == KeyAction::Kind::toggleFullscreen) {
        page::toggleFullscreen();
        return EM_TRUE;
    }
    if (session->keyboard == nullptr) {
        // Between runs Enter starts the program again.
        if (action.kind == KeyAction::Kind::key && action.key.character == 13 && !press.repeat) {
            requestRestart();
            return EM_TRUE;
        }
        return EM_FALSE;
    }
    switch (action.kind) {
        case KeyAction::Kind::key:
            session->keyboard->push(action.key);
            break;
        case KeyAction::Kind::breakRequest:
            session->keyboard->requestBreak();
            break;
        default:
            return EM_FALSE;
    }
    page::wake();
    return EM_TRUE;
}

std::string endText(const ProgramEnd& end) {
    std::string text = "The program stopped with this report: " + end.report;
    if (!end.detail.empty()) text += " (" + end.detail + ")";
    if (!session->dataNote.empty()) text += ". " + session->dataNote;
    return text + ". Open another coordinate file, or press Enter or click to start again.";
}

void runOnce() {
    if (::chdir(session->directory.c_str()) != 0) ::chdir("/");
    // The PC's text screen before start and after the end: 80 columns.
    const auto screen = std::make_unique<Screen>(80);
    Keyboard keyboard;
    WebBackend backend(*session, *screen, keyboard);
    session->keyboard = &keyboard;
    const ProgramEnd end = runProgram(backend, *screen, keyboard);
    session->keyboard = nullptr;
    if (session->restartRequested) return;

    session->view.show(*screen);
    switch (end.kind) {
        case EndKind::normal:
            page::setState("ended", "The program has ended. Press Enter or click to start again.");
            break;
        case EndKind::error:
            page::setState("error", endText(end));
            break;
        case EndKind::stopped:
            page::setState("stopped",
                           backend.pollsDone() ? "Stopped after the polls asked for." : "Stopped.");
            break;
    }
    while (!session->restartRequested)
        page::waitForWake();
}
}  // namespace

extern "C" {
// The page's size changed, or full screen came or went.
EMSCRIPTEN_KEEPALIVE void linefigs_relayout() {
    if (session) session->view.relayout();
}

// A click on the picture between runs.
EMSCRIPTEN_KEEPALIVE void linefigs_restart() {
    if (session && session->keyboard == nullptr) requestRestart();
}

// The user chose or dropped a coordinate file: the program starts again on it.
EMSCRIPTEN_KEEPALIVE void linefigs_open_user_file(const unsigned char* bytes, int size) {
    if (!session) return;
    ::mkdir(userDataDirectory, 0755);
    const std::string path = std::string(userDataDirectory) + "/str4.DAT";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, static_cast<std::size_t>(size), file);
        std::fclose(file);
    }
    session->directory = userDataDirectory;
    session->dataNote.clear();
    requestRestart();
}

// The index of the poll the program waits at, for the end-to-end test.
EMSCRIPTEN_KEEPALIVE double linefigs_waiting_poll() {
    return session ? static_cast<double>(session->waitingPoll) : -1;
}

// The name a saved picture gets, e.g. "linefigs-20240131-235959.png".
EMSCRIPTEN_KEEPALIVE const char* linefigs_screenshot_name() {
    static std::string name;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    name = screenshotName(local);
    return name.c_str();
}
}

}  // namespace linefigs

int main() {
    using namespace linefigs;
    PageOptionsResult parsed = parsePageQuery(page::query());
    if (!parsed.options) {
        page::setState("error", parsed.error);
        return 0;
    }
    session.emplace(std::move(*parsed.options));
    if (!session->options.dataUrl.empty()) {
        ::mkdir(pageDataDirectory, 0755);
        const std::string url = session->options.dataUrl;
        const std::string error =
            page::fetchFile(url, std::string(pageDataDirectory) + "/str4.DAT");
        session->directory = pageDataDirectory;
        if (!error.empty()) session->dataNote = "The page could not fetch " + url + ": " + error;
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKeyDown);
    for (;;) {
        session->restartRequested = false;
        runOnce();
    }
}
