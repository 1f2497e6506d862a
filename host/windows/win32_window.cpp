/*
 * Runs one native window in one of three roles: a normal window, a screensaver over the whole
 * desktop or a child inside another window. open creates it and hangs its State on the window
 * handle, from where windowProcedure passes messages to State::handle. fetchEvents, also called by
 * sleepUntil, pumps those messages; the handlers push keys to the Keyboard or set flags such as
 * closed and redraw, which the caller polls and answers with present. Windows queues messages for
 * the thread that opened the window, so the pumping has to happen there.
 */
#include "host/windows/win32_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "host/input/key_mapping.h"
#include "host/presenting/picture_layout.h"
#include "host/system/windows/program_icon.h"
#include "host/system/windows/wide_text.h"
#include "host/windows/dib_presenter.h"
#include "host/windows/virtual_keys.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
constexpr wchar_t className[] = L"linefigs";
// A screensaver ignores what comes in its first moments (the move of the
// pointer Windows reports when the window shows, a key still being released).
constexpr auto screensaverSettling = std::chrono::milliseconds(500);
// A move by less than this is the pointer's jitter, not the user.
constexpr int screensaverMoveSlack = 4;
// Windows 10 (1803) names it; mingw-w64 10 does not yet.
constexpr DWORD highResolutionTimer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// GetKeyState tells the key as of the message being handled, not as of this instant, so a modifier
// released since then still counts.
bool down(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

bool isModifier(WPARAM key) {
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

RECT clientRectOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}
}  // namespace

// Allocated on the heap and never moved, because the window keeps a raw pointer to it in its user
// data.
struct Win32Window::State {
    Settings settings;
    Keyboard* keys = nullptr;
    std::function<void()> screenshot;
    std::function<void()> svgPicture;
    std::function<void()> copyFigure;
    // Set while the window is being created and null again once it is destroyed, so null means
    // there is nothing to draw on.
    HWND window = nullptr;
    HANDLE timer = nullptr;
    DibPresenter presenter;
    bool closed = false;
    // Starts true, so the first present draws everything.
    bool redraw = true;
    bool keyPressed = false;
    bool fullscreen = false;
    // placement and windowedStyle hold the windowed state to return to and count only while
    // fullscreen is true.
    WINDOWPLACEMENT placement{};
    LONG_PTR windowedStyle = 0;
    unsigned highSurrogate = 0;
    Clock::time_point shownAt = Clock::now();
    bool pointerSeen = false;
    POINT pointerAt{};

    explicit State(const Settings& s) : settings(s), presenter(s.squarePixels) {}

    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void keyDown(WPARAM key, LPARAM flags);
    void typed(WPARAM unit);
    void toggleFullscreen();
    // A screensaver's user is back: it ends, once its first moments are over.
    void userInput() {
        if (Clock::now() - shownAt >= screensaverSettling) closed = true;
    }
    void pointerMoved(LPARAM l);
};

namespace {
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* state = reinterpret_cast<Win32Window::State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        state = static_cast<Win32Window::State*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        // Stored already here because further messages, which handle answers using it, come before
        // CreateWindowExW returns.
        state->window = window;
    }
    // Before WM_NCCREATE the window has no State yet, and such early messages go to Windows'
    // default handling.
    if (state == nullptr) return DefWindowProcW(window, message, w, l);
    return state->handle(message, w, l);
}

bool registerClass() {
    // Registration runs once per process, at the first call; later windows get the same answer, a
    // failure included.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // One device context for the window's life: presents take it at once.
        windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = programIcon(false);
        windowClass.hIconSm = programIcon(true);
        windowClass.lpszClassName = className;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}
}  // namespace

// A case that returns keeps the message from Windows; one that breaks passes it on to
// DefWindowProcW.
LRESULT Win32Window::State::handle(UINT message, WPARAM w, LPARAM l) {
    const bool screensaver = settings.role == Role::Screensaver;
    switch (message) {
        case WM_CLOSE:
            // Only notes the wish: DefWindowProcW, which would destroy the window, is not reached,
            // so the window lives on until the destructor.
            closed = true;
            return 0;
        case WM_DESTROY:
            closed = true;
            // Also comes when a preview's parent is destroyed, which takes its children with it.
            // Clearing the handle keeps present and the destructor away from a dead window.
            window = nullptr;
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every present paints the whole client area
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // This pair draws nothing but marks the area as valid; without it Windows would send
            // WM_PAINT again and again. The next present does the drawing.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            redraw = true;
            return 0;
        }
        case WM_SIZE:
        case WM_DISPLAYCHANGE:
            redraw = true;
            return 0;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(l);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            redraw = true;
            return 0;
        }
        case WM_SETCURSOR:
            if (screensaver && LOWORD(l) == HTCLIENT) {
                // Hides the pointer over the picture; TRUE stops Windows from setting the class
                // cursor afterwards.
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_ACTIVATEAPP:
            if (screensaver && w == FALSE) userInput();
            break;
        case WM_MOUSEMOVE:
            if (screensaver) pointerMoved(l);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            if (screensaver) userInput();
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (screensaver) {
                userInput();
                return 0;
            }
            if (settings.role == Role::Preview) break;
            // Alt+F4 closes the window, as everywhere on Windows.
            if (w == VK_F4 && (l & (1 << 29)) != 0) break;
            keyDown(w, l);
            return 0;
        case WM_CHAR:
        case WM_SYSCHAR:
            // Swallowed in every role: DefWindowProcW would answer an Alt character that matches
            // no menu with a beep.
            if (settings.role == Role::Window) typed(w);
            return 0;
        case WM_SYSCOMMAND:
            // No screen saver and no monitor power-off over a screensaver.
            if (screensaver && ((w & 0xFFF0) == SC_SCREENSAVE || (w & 0xFFF0) == SC_MONITORPOWER))
                return 0;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, w, l);
}

void Win32Window::State::pointerMoved(LPARAM l) {
    // Client coordinates are signed and turn negative left of or above the window's origin: 0xFFFB
    // has to read as -5, not 65531.
    const POINT at{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    // The first move and those in the settling time only set the point to measure from. It stays
    // fixed afterwards, so a slow drift adds up too.
    if (!pointerSeen || Clock::now() - shownAt < screensaverSettling) {
        pointerSeen = true;
        pointerAt = at;
        return;
    }
    // From x = 100, a move to 104 changes nothing and one to 105 closes.
    if (std::abs(at.x - pointerAt.x) > screensaverMoveSlack ||
        std::abs(at.y - pointerAt.y) > screensaverMoveSlack) {
        closed = true;
    }
}

void Win32Window::State::keyDown(WPARAM key, LPARAM flags) {
    VirtualKeyState state;
    state.ctrl = down(VK_CONTROL);
    state.alt = (flags & (1 << 29)) != 0;
    state.shift = down(VK_SHIFT);
    state.extended = (flags & (1 << 24)) != 0;
    state.repeat = (flags & (1 << 30)) != 0;
    const KeyAction action = actionFor(keyPressOfVirtualKey(static_cast<unsigned>(key), state));
    switch (action.kind) {
        case KeyAction::Kind::Key:
            keys->push(action.key);
            break;
        case KeyAction::Kind::BreakRequest:
            keys->requestBreak();
            break;
        case KeyAction::Kind::ToggleFullscreen:
            toggleFullscreen();
            // The window's own commands return here and below, so they do not count as a key
            // press.
            return;
        case KeyAction::Kind::Screenshot:
            if (screenshot) screenshot();
            return;
        case KeyAction::Kind::SvgPicture:
            if (svgPicture) svgPicture();
            return;
        case KeyAction::Kind::CopyFigure:
            if (copyFigure) copyFigure();
            return;
        case KeyAction::Kind::None:
            break;
    }
    // Reached for keys without an action too, so an unmapped key counts as pressed; modifiers and
    // the repeats of a held key do not.
    if (!isModifier(key) && !state.repeat) keyPressed = true;
}

void Win32Window::State::typed(WPARAM unit) {
    // A character outside the 16-bit range comes as two messages; the first gives empty text and
    // waits in highSurrogate.
    const std::string text = utf8OfCharMessage(static_cast<unsigned>(unit), highSurrogate);
    if (text.empty()) return;
    const bool ctrl = down(VK_CONTROL);
    const bool alt = down(VK_MENU);
    for (const Key key : keysForText(text, ctrl, alt))
        keys->push(key);
}

void Win32Window::State::toggleFullscreen() {
    if (settings.role != Role::Window) return;
    if (!fullscreen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        placement.length = sizeof placement;
        if (!GetWindowPlacement(window, &placement) ||
            !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
            return;
        }
        windowedStyle = GetWindowLongPtrW(window, GWL_STYLE);
        // Takes off the title bar and sizing frame but keeps the other bits, such as WS_VISIBLE.
        SetWindowLongPtrW(window, GWL_STYLE, (windowedStyle & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen = true;
    } else {
        // The style goes back first, so that the saved placement is applied to a framed window.
        SetWindowLongPtrW(window, GWL_STYLE, windowedStyle);
        SetWindowPlacement(window, &placement);
        // Moves nothing; SWP_FRAMECHANGED makes Windows work out the frame anew, as a style set by
        // SetWindowLongPtrW alone may not show.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen = false;
    }
    redraw = true;
}

// Gives back null with the reason in why when the class cannot be registered, the preview's parent
// is gone or the window cannot be created.
std::unique_ptr<Win32Window> Win32Window::open(const Settings& settings, Keyboard& keyboard,
                                               std::string& why) {
    if (!registerClass()) {
        why = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    auto state = std::make_unique<State>(settings);
    state->keys = &keyboard;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD extended = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int w = CW_USEDEFAULT;
    int h = CW_USEDEFAULT;
    HWND parent = nullptr;
    switch (settings.role) {
        case Role::Window: {
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            const WindowSize size = startWindowSize(settings.scale, settings.squarePixels,
                                                    work.right - work.left, work.bottom - work.top);
            // size is the client area wanted; the adjusted rectangle adds frame and title bar,
            // with left and top going negative, so the outer size is taken from differences.
            RECT outer{0, 0, size.w, size.h};
            AdjustWindowRectEx(&outer, style, FALSE, extended);
            w = outer.right - outer.left;
            h = outer.bottom - outer.top;
            // Centred: in a work area 1920 wide, a window of 1300 starts 310 from its left. The
            // maximum with 0 keeps the top left corner inside when the window is larger.
            x = work.left + std::max(0L, (work.right - work.left - w) / 2);
            y = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
            break;
        }
        case Role::Screensaver:
            // Every monitor's area as one: the virtual screen.
            style = WS_POPUP;
            extended = WS_EX_TOPMOST;
            x = GetSystemMetrics(SM_XVIRTUALSCREEN);
            y = GetSystemMetrics(SM_YVIRTUALSCREEN);
            w = GetSystemMetrics(SM_CXVIRTUALSCREEN);
            h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
            break;
        case Role::Preview: {
            parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(settings.parent));
            if (!IsWindow(parent)) {
                why = "there is no window " + std::to_string(settings.parent) + " to draw into";
                return nullptr;
            }
            const RECT area = clientRectOf(parent);
            style = WS_CHILD;
            x = 0;
            y = 0;
            w = area.right;
            h = area.bottom;
            break;
        }
    }
    CreateWindowExW(extended, className, L"linefigs", style, x, y, w, h, parent, nullptr,
                    GetModuleHandleW(nullptr), state.get());
    if (state->window == nullptr) {
        why = "cannot open a window (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    // Both kinds of timer reset themselves after ending a wait. If neither can be had, sleepUntil
    // returns without sleeping.
    state->timer = CreateWaitableTimerExW(nullptr, nullptr, highResolutionTimer, TIMER_ALL_ACCESS);
    // Windows before 10 (1803) and wine have no high-resolution timer.
    if (state->timer == nullptr) state->timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    ShowWindow(state->window, settings.role == Role::Window ? SW_SHOWNORMAL : SW_SHOW);
    if (settings.role == Role::Screensaver) SetForegroundWindow(state->window);
    UpdateWindow(state->window);
    // The settling time counts from the window being visible, not from the State's construction.
    state->shownAt = Clock::now();
    if (settings.fullscreen) state->toggleFullscreen();
    // Moves only the pointer to the State, so the address held in the window's user data stays
    // right.
    return std::unique_ptr<Win32Window>(new Win32Window(std::move(state)));
}

Win32Window::Win32Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

Win32Window::~Win32Window() {
    // DestroyWindow calls State::handle with WM_DESTROY before it returns, so state_ has to be
    // alive still.
    if (state_->window != nullptr) DestroyWindow(state_->window);
    if (state_->timer != nullptr) CloseHandle(state_->timer);
}

void Win32Window::onPictures(std::function<void()> screenshot, std::function<void()> svgPicture,
                             std::function<void()> copyFigure) {
    state_->screenshot = std::move(screenshot);
    state_->svgPicture = std::move(svgPicture);
    state_->copyFigure = std::move(copyFigure);
}

int Win32Window::screenshotScale() const {
    if (state_->settings.squarePixels || state_->window == nullptr) return 0;
    const RECT area = clientRectOf(state_->window);
    const PictureLayout layout = layoutPicture(area.right, area.bottom, 320, 200, false);
    return shownOutputScale(layout.frame.w, layout.frame.h);
}

bool Win32Window::copyText(const std::string& text) {
    const std::wstring wide = wideOf(text);
    // One unit more than the text, for the closing zero; the clipboard wants movable memory for
    // text.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (memory == nullptr) return false;
    auto* into = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(wide.begin(), wide.end(), into);
    into[wide.size()] = L'\0';
    GlobalUnlock(memory);
    // Until SetClipboardData succeeds the memory is still ours, so each failure from here on frees
    // it.
    if (OpenClipboard(state_->window) == 0) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it takes it.
    const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!taken) GlobalFree(memory);
    return taken;
}

void Win32Window::sendKeysTo(Keyboard& keyboard) {
    state_->keys = &keyboard;
}

void Win32Window::present(const Screen& screen, bool whole) {
    if (state_->window == nullptr) return;
    const RECT area = clientRectOf(state_->window);
    HDC dc = GetDC(state_->window);
    state_->presenter.present(dc, area.right, area.bottom, screen, whole || state_->redraw);
    GdiFlush();
    ReleaseDC(state_->window, dc);
    state_->redraw = false;
}

void Win32Window::fetchEvents() {
    MSG message;
    // The null window takes the messages of every window of this thread, and thread messages such
    // as WM_QUIT too.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        if (message.message == WM_QUIT) state_->closed = true;
        // Makes the WM_CHAR messages that typed handles out of key messages; they are queued and
        // picked up by this same loop.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // A preview ends with the window it draws into.
    if (state_->settings.role == Role::Preview &&
        !IsWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(state_->settings.parent)))) {
        state_->closed = true;
    }
}

// Returns at the deadline or earlier, once a message has come in and been handled, so a caller
// that needs the full time has to check the clock.
void Win32Window::sleepUntil(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero() || state_->timer == nullptr) {
        fetchEvents();
        return;
    }
    // In units of 100 ns, negative for a time from now.
    LARGE_INTEGER due;
    // 16 ms left gives -160000. At least 1 is used, as less than 100 ns would divide to 0, which
    // is not a relative time.
    due.QuadPart = -std::max<LONGLONG>(
        1, std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() / 100);
    if (SetWaitableTimer(state_->timer, &due, 0, nullptr, nullptr, FALSE) == 0) {
        fetchEvents();
        return;
    }
    // MWMO_INPUTAVAILABLE wakes also for messages already seen in the queue but not removed, which
    // would otherwise be slept over.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &state_->timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0 + 1) {
        CancelWaitableTimer(state_->timer);
        fetchEvents();
    }
}

void Win32Window::dropKeys() {
    MSG message;
    // Removed without being dispatched. Character messages lie in this range too; keys already
    // pushed to the Keyboard stay there.
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) != 0) {
    }
}

Win32Window::Clock::duration Win32Window::refreshPeriod() const {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    int hertz = 60;
    // 0 and 1 mean the hardware's default.
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) != 0 &&
        mode.dmDisplayFrequency > 1) {
        hertz = static_cast<int>(mode.dmDisplayFrequency);
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / hertz;
}

void Win32Window::setTitle(const std::string& title) {
    if (state_->window != nullptr) SetWindowTextW(state_->window, wideOf(title).c_str());
}

bool Win32Window::closed() const {
    return state_->closed;
}
bool Win32Window::redrawWanted() const {
    return state_->redraw;
}
bool Win32Window::keyPressed() const {
    return state_->keyPressed;
}
// keyPressed stays true until this is called.
void Win32Window::forgetKeyPress() {
    state_->keyPressed = false;
}
void Win32Window::wantRedraw() {
    state_->redraw = true;
}

}  // namespace linefigs
