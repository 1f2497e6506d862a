// The program on a web page: runs it again and again (after its end, or when
// the page gives it a new coordinate file) as a loop, never by recursion.

#include <emscripten.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "host/data_messages/data_words.h"
#include "host/figures/data_digest.h"
#include "host/figures/figure_identity.h"
#include "host/figures/figure_start.h"
#include "host/options/option_values.h"
#include "host/pictures/output_picture.h"
#include "host/pictures/png_text.h"
#include "host/pictures/screenshot_name.h"
#include "host/pictures/svg_picture.h"
#include "host/presenting/picture_layout.h"
#include "host/web/browser_keys.h"
#include "host/web/page.h"
#include "host/web/page_options.h"
#include "host/web/web_backend.h"
#include "host/web/web_session.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

// The bundled str4.DAT's bytes (made from data/str4.DAT by host/web/CMakeLists.txt).
extern const unsigned char bundledData[];
extern const std::size_t bundledDataSize;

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

// A key press of the keyboard or of the page's key controls, which name
// their keys as the keyboard does; true when the program or the page used it.
bool pressKey(const BrowserKeyPress& press) {
    const KeyAction action = actionForBrowserKey(press);
    if (action.kind == KeyAction::Kind::ToggleFullscreen) {
        page::toggleFullscreen();
        return true;
    }
    if (session->keyboard == nullptr) {
        // Between runs Enter starts the program again.
        if (action.kind == KeyAction::Kind::Key && action.key.character == 13 && !press.repeat) {
            requestRestart();
            return true;
        }
        return false;
    }
    switch (action.kind) {
        case KeyAction::Kind::Key:
            if (session->keyboard->push(action.key)) {
                session->watch.pushed(action.key.character);
                session->noteKey(action.key);
            }
            break;
        case KeyAction::Kind::BreakRequest:
            session->keyboard->requestBreak();
            break;
        default:
            return false;
    }
    page::wake();
    return true;
}

// Makes the user's file `name` the coordinate file of the next run: an empty
// file under its own name, which the page streams into. The path it streams to.
const char* useUserFile(std::string_view name) {
    static std::string path;
    ::mkdir(userDataDirectory, 0755);
    // One file of the user's at a time, so that no earlier one answers to its name.
    if (!path.empty()) std::remove(path.c_str());
    session->dataFile = userFileName(name);
    path = std::string(userDataDirectory) + "/" + session->dataFile;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);
    session->directory = userDataDirectory;
    session->dataNote.clear();
    return path.c_str();
}

std::string endText(const ProgramEnd& end) {
    std::string text = "The program stopped with this report: " + end.report;
    if (!end.detail.empty()) text += " (" + end.detail + ")";
    if (end.data) {
        if (const std::string words = dataFailureWords(*end.data); !words.empty())
            text += ". " + words;
    }
    if (!session->dataNote.empty()) text += ". " + session->dataNote;
    return text + ". Open another coordinate file, or press Enter or click to start again.";
}

void runOnce() {
    if (::chdir(session->directory.c_str()) != 0) ::chdir("/");
    // The PC's text screen before start and after the end: 80 columns.
    session->strokes.reset();
    session->screen = std::make_unique<Screen>(80);
    Screen* const screen = session->screen.get();
    session->strokes = std::make_unique<StrokeRecorder>(*screen);
    Keyboard keyboard;
    WebBackend backend(*session, *screen, keyboard);
    session->keyboard = &keyboard;
    const ProgramEnd end = runProgram(backend, *screen, keyboard, session->dataFile,
                                      figureStart(session->options.host).figuresPassed);
    session->keyboard = nullptr;
    if (session->restartRequested) return;

    session->view.show(*screen);
    switch (end.kind) {
        case EndKind::Normal:
            page::setState("ended", "The program has ended. Press Enter or click to start again.");
            break;
        case EndKind::Error:
            page::setState("error", endText(end));
            break;
        case EndKind::Stopped:
            page::setState("stopped",
                           backend.pollsDone() ? "Stopped after the polls asked for." : "Stopped.");
            break;
    }
    while (!session->restartRequested)
        page::waitForWake();
}

// What a picture saved as `file` by `option` says of itself, as the native
// program's say it: the figure on show, and the data by name and the SHA-256
// the page worked out of it (`sha256`, empty until it is known).
std::optional<PictureText> savedPictureText(const char* option, const char* file,
                                            const char* sha256, int outputScale) {
    std::optional<FigureIdentity> figure =
        session->onShow ? session->onShow->identity() : std::nullopt;
    if (figure && !figure->data.name.empty() && sha256 != nullptr) figure->data.sha256 = sha256;
    return pictureTextFor(figure, option, file != nullptr ? file : "", outputScale);
}

// The scale Save PNG saves at: the address's output-scale=N, else the largest
// whole one the picture's frame holds.
int savedPngScale() {
    const HostOptions& options = session->options.host;
    return options.outputScaleGiven
               ? options.outputScale
               : shownOutputScale(session->view.frameWidth(), session->view.frameHeight());
}
}  // namespace

extern "C" {
// Modifier bits of linefigs_key_down, as the page's script sets them.
enum : int { keyCtrl = 1, keyAlt = 2, keyShift = 4, keyMeta = 8, keyRepeat = 16 };

// A key went down on the page (KeyboardEvent.key and .code), or a key control
// was used; 1 when the program or the page took it.
EMSCRIPTEN_KEEPALIVE int linefigs_key_down(const char* key, const char* code, int modifiers) {
    if (!session) return 0;
    const BrowserKeyPress press{key,
                                code,
                                (modifiers & keyCtrl) != 0,
                                (modifiers & keyAlt) != 0,
                                (modifiers & keyShift) != 0,
                                (modifiers & keyMeta) != 0,
                                (modifiers & keyRepeat) != 0};
    return pressKey(press) ? 1 : 0;
}

// The speed chosen on the page, as the address gives it ("2", "max"); the
// running program takes it at its next poll. 1 when it is a speed.
EMSCRIPTEN_KEEPALIVE int linefigs_set_speed(const char* text) {
    const std::optional<double> speed = parseSpeed(text);
    if (!session || !speed) return 0;
    session->options.host.speed = *speed;
    return 1;
}

// The page's control of how often a figure being drawn is shown: "display"
// or a number a second, as present-rate= in the address takes it.
EMSCRIPTEN_KEEPALIVE int linefigs_set_present_rate(const char* text) {
    const std::optional<double> rate = parsePresentRate(text);
    if (!session || !rate) return 0;
    session->options.host.presentRate = *rate;
    return 1;
}

// The page's size changed, or full screen came or went.
EMSCRIPTEN_KEEPALIVE void linefigs_relayout() {
    if (session) session->view.relayout();
}

// A click on the picture between runs.
EMSCRIPTEN_KEEPALIVE void linefigs_restart() {
    if (session && session->keyboard == nullptr) requestRestart();
}

// The user chose or dropped a coordinate file named `name`, which the page
// streams as the program reads it: the program starts again on it, and its
// messages name it. Returns the path the page streams it to.
EMSCRIPTEN_KEEPALIVE const char* linefigs_open_user_file(const char* name) {
    if (!session) return "";
    const char* path = useUserFile(name != nullptr ? name : "");
    requestRestart();
    return path;
}

// The command line that shows the figure on show, as linefigs_figure_link's
// address does ("linefigs --start-time 12:00:37 --kind 3 --figure 4", with
// "--data heart.dat" when the data is not the bundled file); empty at the menu.
EMSCRIPTEN_KEEPALIVE const char* linefigs_figure_command() {
    static std::string command;
    command.clear();
    if (!session || session->figureKind == 0 || session->figureNumber == 0) {
        return command.c_str();
    }
    FigureIdentity figure;
    figure.startTime = session->startTime;
    figure.kind = static_cast<FigureKind>(session->figureKind);
    figure.figure = session->figureNumber;
    figure.data.name = session->dataFile;
    command = showCommand(figure);
    return command.c_str();
}

// The polls the running program has made.
EMSCRIPTEN_KEEPALIVE double linefigs_poll_count() {
    return session ? static_cast<double>(session->polls) : -1;
}

// The keys given so far in this run, as a headless run's --key takes them
// ("52:space,60:esc"), so that a test can replay the run natively.
EMSCRIPTEN_KEEPALIVE const char* linefigs_key_log() {
    return session ? session->keyLog.c_str() : "";
}

// What the address's search part needs to bring back the figure on show from
// its first step ("start-time=12:00:37&kind=3&figure=4"), also where a run
// stopped; empty at the menu.
EMSCRIPTEN_KEEPALIVE const char* linefigs_figure_link() {
    static std::string link;
    link.clear();
    if (!session || session->figureKind == 0 || session->figureNumber == 0) {
        return link.c_str();
    }
    const TimeOfDay& t = session->startTime;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hours, t.minutes, t.seconds);
    link = std::string("start-time=") + time;
    if (t.hundredths != 0) {
        std::snprintf(time, sizeof time, ".%02d", t.hundredths);
        link += time;
    }
    link += "&kind=" + std::to_string(session->figureKind) +
            "&figure=" + std::to_string(session->figureNumber);
    return link.c_str();
}

// The index of the poll the program waits at, for the end-to-end test.
EMSCRIPTEN_KEEPALIVE double linefigs_waiting_poll() {
    return session ? static_cast<double>(session->waitingPoll) : -1;
}

// The name a saved picture gets, e.g. "linefigs-20240131-235959.png", or
// with the extension asked for (".svg").
EMSCRIPTEN_KEEPALIVE const char* linefigs_screenshot_name(const char* extension) {
    static std::string name;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    name =
        screenshotName(local, 1, extension != nullptr && *extension != '\0' ? extension : ".png");
    return name.c_str();
}

// The figure on show as an SVG of the strokes that drew it (empty when the
// screen has no picture), as a headless run's --svg writes it into `file`.
EMSCRIPTEN_KEEPALIVE const char* linefigs_svg_picture(const char* file, const char* sha256) {
    static std::string text;
    text.clear();
    // No strokes are kept while a skip runs unseen.
    if (session && session->screen && session->strokes) {
        const int scale = session->options.host.outputScale;
        const auto about = savedPictureText("--svg", file, sha256, scale);
        text = svgPicture(*session->screen, *session->strokes, scale, about ? &*about : nullptr);
    }
    return text.c_str();
}

// The text chunks Save PNG puts after the header chunk of the PNG the
// browser encodes for `file`, as the native program's PNG has them: their
// length in bytes, then the chunks whole; null without a figure on show.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* linefigs_png_text(const char* file, const char* sha256) {
    static std::vector<std::uint8_t> bytes;
    bytes.clear();
    if (!session) return nullptr;
    const auto about = savedPictureText("--screenshot", file, sha256, savedPngScale());
    if (!about) return nullptr;
    const std::vector<std::uint8_t> chunks = pngTextChunks(*about);
    const auto size = static_cast<std::uint32_t>(chunks.size());
    bytes.resize(sizeof size);
    std::memcpy(bytes.data(), &size, sizeof size);
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    return bytes.data();
}

// The SHA-256 of a coordinate file the page reads (data='s download, a file
// of the user's), worked out by the native program's code a piece at a time
// while the figure draws: begin, then add each piece, then end, which gives
// the digest and lets the work go.
EMSCRIPTEN_KEEPALIVE DataDigest* linefigs_digest_begin() {
    return new DataDigest;
}

// 1 while the file is within the size the native program digests; 0 once it
// is past it, when the rest need not be read.
EMSCRIPTEN_KEEPALIVE int linefigs_digest_add(DataDigest* digest, const unsigned char* data,
                                             std::size_t size) {
    return digest->add(data, size) ? 1 : 0;
}

// The digest as sha256sum prints it; empty for a file above that size, which
// the native program names by its name only.
EMSCRIPTEN_KEEPALIVE const char* linefigs_digest_end(DataDigest* digest) {
    static std::string hex;
    hex = digest->hex();
    delete digest;
    return hex.c_str();
}

// The picture Save PNG saves: the shape on show, 4:3 at the largest whole
// output scale the picture's frame holds (at least 640 x 480), or the
// address's output-scale=N (0: the screen's own 320 x 200). Its width and
// height, then its pixels as RGBA bytes, row by row; null when the screen has
// no picture.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* linefigs_output_picture() {
    static std::vector<std::uint8_t> bytes;
    bytes.clear();
    if (!session || !session->screen || session->screen->mode() == ScreenMode::Text) return nullptr;
    const Screen& screen = *session->screen;
    const int scale = savedPngScale();
    const OutputSize size = outputSize(screen.width(), scale);
    const std::vector<std::uint32_t> rgb = outputPicture(screen, scale);
    bytes.resize(8 + rgb.size() * 4);
    const std::uint32_t dimensions[2] = {static_cast<std::uint32_t>(size.w),
                                         static_cast<std::uint32_t>(size.h)};
    std::memcpy(bytes.data(), dimensions, sizeof dimensions);
    std::uint8_t* out = bytes.data() + 8;
    for (const std::uint32_t colour : rgb) {
        *out++ = static_cast<std::uint8_t>(colour >> 16);
        *out++ = static_cast<std::uint8_t>(colour >> 8);
        *out++ = static_cast<std::uint8_t>(colour);
        *out++ = 0xFF;
    }
    return bytes.data();
}
}

}  // namespace linefigs

int main() {
    using namespace linefigs;
    // The bundled str4.DAT, built into the page.
    ::mkdir("/data", 0755);
    page::putFile("/data/str4.DAT", bundledData, bundledDataSize);
    PageOptionsResult parsed = parsePageQuery(page::query());
    if (!parsed.options) {
        page::setState("error", parsed.error);
        return 0;
    }
    session.emplace(std::move(*parsed.options));
    // A link made after Open file… carries that file, which the page unpacked
    // before the program started: it comes before any data= of the address.
    if (const std::string carried = page::linkedFileName(); !carried.empty()) {
        page::streamLinkedFile(useUserFile(carried));
    } else if (!session->options.dataUrl.empty()) {
        ::mkdir(pageDataDirectory, 0755);
        const std::string url = session->options.dataUrl;
        session->dataFile = fileNameOfUrl(url);
        const std::string path = std::string(pageDataDirectory) + "/" + session->dataFile;
        const std::string error = page::streamFile(url, path);
        // It stands empty; the page hands its bytes over as they are downloaded.
        // A download that failed leaves no file, as none was found.
        if (error.empty()) {
            if (std::FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);
            // Pictures name it as the native program names a --data file.
            page::digestDownload(url);
        }
        session->directory = pageDataDirectory;
        if (!error.empty()) session->dataNote = "The page could not fetch " + url + ": " + error;
    }
    for (;;) {
        session->restartRequested = false;
        runOnce();
    }
}
