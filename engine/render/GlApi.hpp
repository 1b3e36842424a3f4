#pragma once
// The GL entry points of the renderer: desktop GL 3.3 core through libepoxy, or OpenGL ES 3.0
// (WebGL 2) in the browser, where nothing is loaded at run time. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define ATELIER_GLES 1
#else
#include <epoxy/gl.h>
#define ATELIER_GLES 0
#endif
