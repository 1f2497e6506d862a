// linefigs-icon: turns a 320 x 200 screenshot into the program's icon: a
// square PNG of one size for the desktop's launcher, or, with --ico, the
// Windows icon of every size the Windows programs carry. The build needs no
// image program that way.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host/files/replacing_file.h"
#include "tools/icon/ico_file.h"
#include "tools/icon/icon_image.h"

namespace linefigs {

namespace {
// Written beside the target and renamed into place, so a failed run leaves
// the old icon as it was.
bool writeWhole(const std::string& path, const std::vector<unsigned char>& bytes,
                std::string& error) {
    if (bytes.empty()) {
        error = "cannot write " + path + ": the icon could not be encoded";
        return false;
    }
    ReplacingFile file;
    if (!file.open(path, error)) return false;
    file.write(bytes.data(), bytes.size());  // a failed write is reported by commit()
    return file.commit(error);
}

int usage() {
    std::cerr << "usage: linefigs-icon SCREENSHOT.png SIZE ICON.png\n"
                 "       linefigs-icon SCREENSHOT.png --ico ICON.ico\n";
    return 2;
}
}  // namespace

}  // namespace linefigs

int main(int argc, char** argv) {
    using namespace linefigs;
    if (argc != 4) return usage();
    const std::string sizeArgument = argv[2];
    const bool ico = sizeArgument == "--ico";
    const int size = ico ? 0 : std::atoi(argv[2]);
    if (!ico && (size < 16 || size > 1024)) {
        std::cerr << "linefigs-icon: SIZE must be 16 to 1024, got '" << sizeArgument << "'\n";
        return 2;
    }
    IconImage screen;
    std::string error;
    if (!readPngImage(argv[1], screen, error) || screen.width == 0 || screen.height == 0) {
        std::cerr << "linefigs-icon: cannot read " << argv[1] << ": " << error << '\n';
        return 1;
    }
    std::vector<unsigned char> bytes;
    if (ico) {
        std::vector<IconImage> images;
        for (const int each : icoSizes)
            images.push_back(iconOf(screen, each));
        bytes = icoFile(images);
    } else {
        bytes = encodePng(iconOf(screen, size));
    }
    if (!writeWhole(argv[3], bytes, error)) {
        std::cerr << "linefigs-icon: " << error << '\n';
        return 1;
    }
    return 0;
}
