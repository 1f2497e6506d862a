/*
 * Keeps three screensaver options in a small text file and lets the user edit them in a plain
 * Win32 dialog. editScreensaverSettings fills the dialog from keptScreensaverOptions, then runs
 * its own message loop until the dialog is marked done. OK goes through accept, which checks the
 * fields and has keep write them. The same checks are applied when the file is read back, so a
 * value the dialog accepts is also one the next start takes. The window procedure finds its dialog
 * through the global `shown`, which allows for one dialog at a time.
 */
#include "host/system/screensaver_settings.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/system/files.h"
#include "host/system/windows/program_icon.h"
#include "host/system/windows/wide_text.h"

namespace linefigs {

namespace {
// A row of the drop-down list: the text shown and the word kept after --kind. The rows' order is
// also the list's index order, by which accept finds the chosen kind.
struct KindChoice {
    const wchar_t* label;
    const char* kind;
};
constexpr KindChoice kindChoices[] = {{L"A random kind at each start", "random"},
                                      {L"Line (1)", "1"},
                                      {L"Angle (2)", "2"},
                                      {L"TriAng (3)", "3"}};
// Control identifiers, clear of IDOK (1) and IDCANCEL (2), which the buttons use.
constexpr int kindBox = 101;
constexpr int speedBox = 102;
constexpr int rateBox = 103;

// %APPDATA%\linefigs\screensaver.txt, in UTF-8; empty without %APPDATA%.
std::string settingsFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') return {};
    return utf8Of(appData) + "\\linefigs";
}
std::string settingsFile() {
    const std::string folder = settingsFolder();
    return folder.empty() ? std::string() : folder + "\\screensaver.txt";
}

// The value after `option` among the kept words, or `fallback`.
std::string valueOf(const std::vector<std::string>& words, const std::string& option,
                    const std::string& fallback) {
    // Stops one word early, so an option at the very end, with no value after it, gives the
    // fallback. The first match wins.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == option) return words[i + 1];
    }
    return fallback;
}

// "max", or a number from 0.25 to 20, as --speed takes it.
bool speedIsValid(const std::string& text) {
    if (text == "max") return true;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "5x" stops at the x and is refused. "nan" parses but fails
    // both comparisons, and "inf" is above 20.
    return !text.empty() && end == text.c_str() + text.size() && value >= 0.25 && value <= 20;
}

// "display", or a whole number from 1 to 240, as --present-rate takes it.
bool rateIsValid(const std::string& text) {
    if (text == "display") return true;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "2.5" stops at the point and is refused; a number too big for long comes back as LONG_MAX,
    // which is over 240.
    return !text.empty() && end == text.c_str() + text.size() && value >= 1 && value <= 240;
}

// Writes a temporary file in the target's own folder, then renames it over the target, so a
// failure on the way leaves the earlier settings in place.
bool keep(const std::string& kind, const std::string& speed, const std::string& rate) {
    const std::string folder = settingsFolder();
    if (folder.empty()) return false;
    // The result is not needed: the folder may exist already, and if it could not be made,
    // creating the file below fails.
    CreateDirectoryW(wideOf(folder).c_str(), nullptr);
    const std::string target = settingsFile();
    std::string temporary;
    int error = 0;
    std::FILE* file =
        createUniqueFile(target + ".partial-", newFilePermissions(), temporary, error);
    if (file == nullptr) return false;
    const std::string text =
        "--kind\r\n" + kind + "\r\n--speed\r\n" + speed + "\r\n--present-rate\r\n" + rate + "\r\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that it runs whatever fwrite gave: buffered bytes may fail only here,
    // and the file must be closed before it is renamed or removed.
    if (std::fclose(file) != 0 || !written || replaceFile(temporary, target) != 0) {
        removeFile(temporary);
        return false;
    }
    return true;
}

// What the message loop and the window procedure share: `done` ends the loop, and `status` is what
// the program returns, still 0 after a cancel.
struct Dialog {
    HWND window = nullptr;
    HWND kinds = nullptr;
    HWND speed = nullptr;
    HWND rate = nullptr;
    bool done = false;
    int status = 0;
};
// Set before the window is created and cleared once it is destroyed; while it is null, messages
// get the default handling.
Dialog* shown = nullptr;

std::string textOf(HWND control) {
    // The size passed includes the closing NUL, the length returned does not: "max" needs room for
    // 4 and is then cut to 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), text.size())));
    return utf8Of(text);
}

// A field that fails its check leaves `done` unset, so the dialog stays open with the focus there.
// A failed save closes it, with status 1.
void accept(Dialog& dialog) {
    const std::string speed = textOf(dialog.speed);
    if (!speedIsValid(speed)) {
        MessageBoxW(dialog.window, L"The speed is a number from 0.25 to 20, or max.", L"linefigs",
                    MB_OK | MB_ICONWARNING);
        SetFocus(dialog.speed);
        return;
    }
    const std::string rate = textOf(dialog.rate);
    if (!rateIsValid(rate)) {
        MessageBoxW(dialog.window,
                    L"The figure is shown 1 to 240 times a second, or at every frame of the "
                    L"display (display).",
                    L"linefigs", MB_OK | MB_ICONWARNING);
        SetFocus(dialog.rate);
        return;
    }
    const LRESULT chosen = SendMessageW(dialog.kinds, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected; that falls back to row 0, the random kind.
    const std::size_t index = chosen < 0 ? 0 : static_cast<std::size_t>(chosen);
    if (!keep(kindChoices[index < std::size(kindChoices) ? index : 0].kind, speed, rate)) {
        MessageBoxW(dialog.window,
                    wideOf("The settings cannot be kept in " + settingsFile()).c_str(), L"linefigs",
                    MB_OK | MB_ICONERROR);
        dialog.status = 1;
    }
    dialog.done = true;
}

LRESULT CALLBACK dialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (shown != nullptr) {
        switch (message) {
            case WM_COMMAND:
                // IsDialogMessageW turns Enter and Escape into these same commands, so keys and
                // buttons share one path.
                if (LOWORD(w) == IDOK) accept(*shown);
                if (LOWORD(w) == IDCANCEL) shown->done = true;
                return 0;
            case WM_CLOSE:
                // Returning 0 keeps DefWindowProcW from destroying the window here;
                // editScreensaverSettings does that after its loop.
                shown->done = true;
                return 0;
            default:
                break;
        }
    }
    return DefWindowProcW(window, message, w, l);
}

HWND control(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, int x, int y,
             int w, int h, int id) {
    // For a child window the menu argument carries its identifier, which comes back in the low
    // word of WM_COMMAND's `w`.
    HWND made = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
    return made;
}
}  // namespace

std::vector<std::string> keptScreensaverOptions() {
    std::vector<std::string> words;
    const std::string file = settingsFile();
    if (file.empty()) return words;
    std::FILE* in = _wfopen(wideOf(file).c_str(), L"rb");
    if (in == nullptr) return words;
    std::string text;
    char buffer[512];
    std::size_t got = 0;
    // Bounds what an oversized file can take: after eight blocks of 512 the text holds 4096 bytes,
    // and the ninth is read but dropped.
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0 && text.size() < 4096) {
        text.append(buffer, got);
    }
    std::fclose(in);
    std::string word;
    // The added newline ends a last word that has none of its own. Empty words are skipped, so
    // "\r\n" counts as one break.
    for (const char c : text + "\n") {
        if (c == '\r' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // Only what the settings set is taken: a damaged file cannot add options.
    std::vector<std::string> kept;
    // A missing option yields "", which matches no kind and fails both checks, so it is simply
    // left out.
    const std::string kind = valueOf(words, "--kind", "");
    for (const KindChoice& choice : kindChoices) {
        if (kind == choice.kind) kept.insert(kept.end(), {"--kind", kind});
    }
    const std::string speed = valueOf(words, "--speed", "");
    if (speedIsValid(speed)) kept.insert(kept.end(), {"--speed", speed});
    const std::string rate = valueOf(words, "--present-rate", "");
    if (rateIsValid(rate)) kept.insert(kept.end(), {"--present-rate", rate});
    return kept;
}

int editScreensaverSettings(std::uint64_t owner) {
    static constexpr wchar_t className[] = L"linefigs settings";
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = dialogProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = programIcon(false);
    windowClass.hIconSm = programIcon(true);
    // A class brush names a system colour as its index plus 1, so that index 0 is not taken for no
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);

    Dialog dialog;
    shown = &dialog;
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_POPUP;
    // The size of the inside, 360 by 166. The call widens it by frame and caption, moving left and
    // top below 0, hence the differences taken below.
    RECT outer{0, 0, 360, 166};
    AdjustWindowRectEx(&outer, style, FALSE, WS_EX_DLGMODALFRAME);
    HWND parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
    // An owner of 0, or a window gone since, leaves the dialog without an owner.
    if (!IsWindow(parent)) parent = nullptr;
    dialog.window = CreateWindowExW(
        WS_EX_DLGMODALFRAME, className, L"linefigs screensaver settings", style, CW_USEDEFAULT,
        CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, parent, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (dialog.window == nullptr) {
        shown = nullptr;
        return 1;
    }
    const std::vector<std::string> kept = keptScreensaverOptions();
    control(dialog.window, L"STATIC", L"Figures:", 0, 12, 16, 90, 20, 0);
    // The height of 200 covers the dropped-down list too, not just the closed box.
    dialog.kinds = control(dialog.window, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 150, 12,
                           198, 200, kindBox);
    const std::string kind = valueOf(kept, "--kind", "random");
    for (std::size_t i = 0; i < std::size(kindChoices); ++i) {
        // Without CBS_SORT the strings stay in the order added, so `i` is the row's index in the
        // list as well.
        SendMessageW(dialog.kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kindChoices[i].label));
        if (kind == kindChoices[i].kind) SendMessageW(dialog.kinds, CB_SETCURSEL, i, 0);
    }
    control(dialog.window, L"STATIC", L"Speed (0.25 to 20, or max):", 0, 12, 52, 136, 20, 0);
    dialog.speed = control(dialog.window, L"EDIT", wideOf(valueOf(kept, "--speed", "1")).c_str(),
                           WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 150, 48, 198, 24, speedBox);
    control(dialog.window, L"STATIC", L"Shown a second (1 to 240, or display):", 0, 12, 88, 136, 32,
            0);
    dialog.rate =
        control(dialog.window, L"EDIT", wideOf(valueOf(kept, "--present-rate", "20")).c_str(),
                WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 150, 84, 198, 24, rateBox);
    control(dialog.window, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 176, 126, 80, 28, IDOK);
    control(dialog.window, L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 268, 126, 80, 28,
            IDCANCEL);
    ShowWindow(dialog.window, SW_SHOW);
    SetFocus(dialog.kinds);

    MSG message;
    // GetMessageW gives 0 on WM_QUIT and -1 on an error; both end the loop.
    while (!dialog.done && GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab, Enter and Escape; a message it has taken must not be dispatched again.
        if (IsDialogMessageW(dialog.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyWindow(dialog.window);
    // `dialog` lives on this stack frame, so the pointer must not outlast the call.
    shown = nullptr;
    return dialog.status;
}

}  // namespace linefigs
