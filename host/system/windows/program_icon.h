#pragma once

#include <windows.h>

namespace linefigs {

// The program's own icon (its resources' icon group 1) at the size Windows
// shows a window's large icon (Alt+Tab, the task bar) or its small one (the
// title bar) at the display's scale; null when the program carries none.
// Shared: Windows owns it, and a window class may keep it for good.
HICON programIcon(bool small);

}  // namespace linefigs
