#include "host/system/windows/program_icon.h"

namespace linefigs {

HICON programIcon(bool small) {
    // Each size is picked from the icon's images, not scaled from the first.
    const int width = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    const int height = GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         width, height, LR_SHARED));
}

}  // namespace linefigs
