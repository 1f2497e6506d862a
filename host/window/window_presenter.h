#pragma once

namespace linefigs {

// How the picture gets into the window: through a renderer that scales a small
// texture (texture_presenter.h), or scaled here into the window's own surface
// (surface_presenter.h).

class Screen;

class WindowPresenter {
  public:
    virtual ~WindowPresenter() = default;
    // Shows the screen as it is now: the picture framed by its border, or
    // plain black in the text mode. `whole` when what the window showed may
    // be lost (exposed, resized).
    virtual void present(const Screen& screen, bool whole) = 0;
    // The textures were lost with the render targets; make them anew.
    virtual void dropTextures() {}
};

}  // namespace linefigs
