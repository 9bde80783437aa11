#pragma once

namespace eng {

// The screen (or window) size in pixels. Portrait phone by default; the window front end and
// tests set it.
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
};

}  // namespace eng
