#pragma once

namespace eng {

// Draws the live widget tree at the end of each frame. Headless runs have none.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Render() = 0;
};

}  // namespace eng
