#pragma once

// Whether the window's picture is scaled by a graphics processor through an
// OpenGL renderer or on the processor into the window's own surface. Decided
// before any OpenGL context exists: without a graphics processor, OpenGL runs
// on Mesa's llvmpipe, whose code alone (libLLVM) takes some 50 MiB of memory
// and which scales slower than the processor path does.

#include <filesystem>
#include <string>

namespace linefigs {

enum class Presentation { GraphicsProcessor, Processor };

struct PresentationFacts {
    std::string renderDriver;          // SDL_RENDER_DRIVER as asked for; empty if not
    std::string alwaysSoftwareGl;      // LIBGL_ALWAYS_SOFTWARE; empty if not set
    bool graphicsDeviceUsable = true;  // a render node (or the like) can be opened
};

Presentation choosePresentation(const PresentationFacts& facts);

// True when a renderer other than SDL's software one was asked for by name:
// it is then kept even should it run on the processor, as the user wants it.
bool rendererAskedFor(const PresentationFacts& facts);

// True when `dri` holds a render node (renderD*) that can be opened for
// reading and writing, as Mesa needs to draw on it.
bool hasUsableRenderNode(const std::filesystem::path& dri);

// The facts of this machine and environment; `renderDriver` as SDL was asked
// for it (nullptr if not).
PresentationFacts presentationFacts(const char* renderDriver);

}  // namespace linefigs
