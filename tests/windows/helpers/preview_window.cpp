// A window for the screensaver's preview to draw into, as the screensaver
// page of Windows' settings has: prints its handle (decimal) on standard
// output and runs until it is closed. With --child HWND it prints instead
// what the first child window of HWND is: its class, its client size, and
// whether it is visible ("none" when HWND has no child). With --clipboard it
// prints the clipboard's text, in UTF-8.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}
}  // namespace

int describeChild(const char* handle) {
    HWND parent =
        reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(handle, nullptr, 10)));
    HWND child = IsWindow(parent) ? GetWindow(parent, GW_CHILD) : nullptr;
    if (child == nullptr) {
        std::printf("none\n");
        return 0;
    }
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    RECT area{};
    GetClientRect(child, &area);
    std::printf("%ls %ldx%ld %s\n", name, area.right, area.bottom,
                IsWindowVisible(child) ? "visible" : "hidden");
    return 0;
}

int printClipboard() {
    if (OpenClipboard(nullptr) == 0) return 1;
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            const int size =
                WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
            std::string utf8(static_cast<std::size_t>(size), '\0');
            WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
            std::printf("%s\n", utf8.c_str());
            GlobalUnlock(data);
            status = 0;
        }
    }
    CloseClipboard();
    return status;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return describeChild(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--clipboard") == 0) return printClipboard();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"linefigs preview host";
    RegisterClassExW(&windowClass);
    RECT outer{0, 0, 400, 300};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"preview host",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 1;
    std::printf("%llu\n",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
