#include "host/window/presentation_choice.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace linefigs {

namespace {
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Mesa reads its switches as booleans: 0, false, no, n, f (any case) and
// empty leave them off; anything else turns them on.
bool mesaTrue(const std::string& value) {
    const std::string v = lower(value);
    return !(v.empty() || v == "0" || v == "false" || v == "no" || v == "n" || v == "f");
}

bool openableForDrawing(const char* path) {
    const int fd = ::open(path, O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
}  // namespace

Presentation choosePresentation(const PresentationFacts& facts) {
    const std::string driver = lower(facts.renderDriver);
    if (driver == "software") return Presentation::Processor;
    // A renderer asked for by name is tried, and kept (see rendererAskedFor).
    if (!driver.empty()) return Presentation::GraphicsProcessor;
    if (mesaTrue(facts.alwaysSoftwareGl)) return Presentation::Processor;
    return facts.graphicsDeviceUsable ? Presentation::GraphicsProcessor : Presentation::Processor;
}

bool rendererAskedFor(const PresentationFacts& facts) {
    const std::string driver = lower(facts.renderDriver);
    return !driver.empty() && driver != "software";
}

bool hasUsableRenderNode(const std::filesystem::path& dri) {
    std::error_code error;
    std::filesystem::directory_iterator entry(dri, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (path.filename().string().rfind("renderD", 0) != 0) continue;
        if (openableForDrawing(path.c_str())) return true;
    }
    return false;
}

PresentationFacts presentationFacts(const char* renderDriver) {
    PresentationFacts facts;
    if (renderDriver != nullptr) facts.renderDriver = renderDriver;
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft != nullptr) {
        facts.alwaysSoftwareGl = soft;
    }
#ifdef __linux__
    // Mesa's drivers draw through a render node; NVIDIA's own driver may
    // offer none and has its control device instead.
    facts.graphicsDeviceUsable =
        hasUsableRenderNode("/dev/dri") || openableForDrawing("/dev/nvidiactl");
#endif
    return facts;
}

}  // namespace linefigs
