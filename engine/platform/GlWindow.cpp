/*
 * Creates the GL 3 context the renderer draws with, on a desktop window, on SDL's off-screen
 * driver, or on EGL with no surface. The two factories fill a GlWindow step by step and throw when
 * a step fails; the destructor releases whatever had been made by then. Later calls branch on
 * which handles are set: with the EGL fallback both the SDL window and the SDL context are null.
 * Off-screen sizes are fixed at 720 × 1280, whatever the hidden window measures.
 */
#include "engine/platform/GlWindow.hpp"

#include "engine/render/GlApi.hpp"

#include <SDL2/SDL.h>
#if !ATELIER_GLES
#include <epoxy/egl.h>
#endif
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
#if ATELIER_GLES
// The browser has one context, the page's canvas; nothing off-screen.
struct GlWindow::Egl {};
#else
// A context with no surface at all, for machines where SDL's off-screen driver is missing.
struct GlWindow::Egl {
    // Both start as "none" so that the destructor can tell how far the set-up got.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    ~Egl() {
        if (display == EGL_NO_DISPLAY) return;
        // A context that is still current is not really destroyed until it is released, so it is
        // unbound first; the display goes last because the context belongs to it.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
    }
};

#endif

namespace {
// SDL reads these attributes when it creates the window and the context, so this has to run after
// the video start and before SDL_CreateWindow.
void SetContextAttributes() {
#if ATELIER_GLES
    // WebGL 2. The frame is drawn into our own target and blitted to the canvas, which a blit may
    // not write if it is multisampled: no antialiasing on the canvas itself.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

#if ATELIER_GLES
// Fails every time, so in the browser CreateOffscreen throws with this text when SDL's own attempt
// gives no context.
std::unique_ptr<GlWindow::Egl> MakeSurfacelessContext(std::string& error) {
    error = "the browser has no off-screen context";
    return nullptr;
}
#else
// Returns null with the reason in `error`. On each early return the unique_ptr destroys the
// half-made Egl, whose destructor undoes the steps already done.
std::unique_ptr<GlWindow::Egl> MakeSurfacelessContext(std::string& error) {
    auto egl = std::make_unique<GlWindow::Egl>();
    // Asking with EGL_NO_DISPLAY queries the client extensions, which can be read before any
    // display exists. Without the extension, or if it yields no display, the default display is
    // tried.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        egl->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl->display == EGL_NO_DISPLAY) egl->display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (egl->display == EGL_NO_DISPLAY || !eglInitialize(egl->display, &major, &minor)) {
        // A display that did not initialize is forgotten, so the destructor does not terminate it.
        egl->display = EGL_NO_DISPLAY;
        error = "no EGL display";
        return nullptr;
    }
    // eglCreateContext makes a context for the bound API, and EGL starts out bound to OpenGL ES,
    // so desktop GL must be chosen first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL has no desktop GL";
        return nullptr;
    }
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                            3,
                            EGL_CONTEXT_MINOR_VERSION,
                            3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                            EGL_NONE};
    // No config is named, because there is no surface whose format the context would have to
    // match.
    egl->context = eglCreateContext(egl->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (egl->context == EGL_NO_CONTEXT) {
        error = fmt::format("eglCreateContext failed ({:#x})", eglGetError());
        return nullptr;
    }
    // Stays current from here on; GlWindow::MakeCurrent relies on that and does nothing for an EGL
    // context.
    if (!eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->context)) {
        error = fmt::format("eglMakeCurrent failed ({:#x})", eglGetError());
        return nullptr;
    }
    return egl;
}
#endif
} // namespace

std::unique_ptr<GlWindow> GlWindow::CreateDesktop(const WindowOptions& options, Logger& log) {
    if (options.width <= 0 || options.height <= 0)
        throw std::invalid_argument(
            fmt::format("platform: window size {} x {} must be positive", options.width, options.height));
    std::unique_ptr<GlWindow> w(new GlWindow());
    // Undoes the driver override that an earlier CreateOffscreen in this process may have set,
    // which would otherwise keep the window from showing.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("platform: SDL video does not start: {}", SDL_GetError()));
    // Set as soon as the subsystem runs, so that a throw below still shuts it down through the
    // destructor.
    w->m_videoInit = true;
    SetContextAttributes();
    w->m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->m_window)
        throw std::runtime_error(fmt::format("platform: window does not open: {}", SDL_GetError()));
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context)
        throw std::runtime_error(fmt::format("platform: no GL 3.3 core context: {}", SDL_GetError()));
    // Needs the context, which SDL_GL_CreateContext has just made current; so does Description in
    // the next line.
    w->SetVsync(options.vsync);
    log.Info(fmt::format("platform: window {} x {}, {}", options.width, options.height, w->Description()));
    return w;
}

// Tries SDL's off-screen driver first, then EGL directly. SDL's error is kept because the
// exception, or the log line when EGL succeeds, reports why the first way failed.
std::unique_ptr<GlWindow> GlWindow::CreateOffscreen(Logger& log) {
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->m_offscreen = true;
    std::string sdlError;
    // Wins over a display driver named in the environment: off-screen means no display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        w->m_videoInit = true;
        SetContextAttributes();
        w->m_window = SDL_CreateWindow("Atelier", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (w->m_window) w->m_context = SDL_GL_CreateContext(w->m_window);
        if (!w->m_context) sdlError = SDL_GetError();
    } else {
        sdlError = SDL_GetError();
    }
    if (!w->m_context) {
        // A window without a context is of no use, and a null m_window is what the other methods
        // test for. The video subsystem may stay up; the destructor ends it by m_videoInit.
        if (w->m_window) SDL_DestroyWindow(w->m_window);
        w->m_window = nullptr;
        std::string eglError;
        w->m_egl = MakeSurfacelessContext(eglError);
        if (!w->m_egl)
            throw std::runtime_error(
                fmt::format("platform: no off-screen GL context (SDL off-screen driver: {}; EGL: {})",
                            sdlError, eglError));
        log.Info(fmt::format(
            "platform: SDL off-screen driver unavailable ({}), using a surfaceless EGL context", sdlError));
    }
    log.Info(fmt::format("platform: off-screen, {}", w->Description()));
    return w;
}

// By the time the exception is caught, the partly built window has been released by unwinding, so
// a null result leaves nothing for the caller to free.
std::unique_ptr<GlWindow> GlWindow::TryCreateOffscreen(Logger& log) {
    try {
        return CreateOffscreen(log);
    } catch (const std::exception& e) {
        log.Warning(e.what());
        return nullptr;
    }
}

// Contexts go before the window they were made for, and the video subsystem last, since window and
// context depend on it.
GlWindow::~GlWindow() {
    m_egl.reset();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::MakeCurrent() {
    if (m_egl) return; // the only context of the process; made current once
    // Asking SDL first avoids a needless switch, as the render back end calls this for every frame
    // and capture.
    if (m_window && m_context && SDL_GL_GetCurrentContext() != m_context)
        SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
}

void GlWindow::DrawableSize(int& w, int& h) const {
    if (!m_window || m_offscreen) {
        w = 720;
        h = 1280;
        return;
    }
    SDL_GL_GetDrawableSize(m_window, &w, &h);
}

// Off-screen both sizes are the same, so a conversion from window points to pixels has a factor of
// 1.
void GlWindow::WindowSize(int& w, int& h) const {
    if (!m_window || m_offscreen) {
        DrawableSize(w, h);
        return;
    }
    SDL_GetWindowSize(m_window, &w, &h);
}

void GlWindow::Swap() {
    if (m_window && !m_offscreen) SDL_GL_SwapWindow(m_window);
}

void GlWindow::SetVsync(bool on) {
    // Under the EGL fallback m_context is null, and there is no swap to time.
    if (!m_context) return;
    // Adaptive vsync where the driver has it, else plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlWindow::SetFullscreen(bool on) {
    if (!m_window || m_offscreen) return;
    // The flag changes only when SDL reports success, so ToggleFullscreen keeps working from the
    // state the window is really in.
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_fullscreen = on;
}

// glGetString gives null on failure, for instance with no current context; a "?" then stands in,
// as a null string must not reach the formatter.
std::string GlWindow::Description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return fmt::format("GL {} / {}", version ? version : "?", renderer ? renderer : "?");
}
void GlWindow::ShowError(const std::string& title, const std::string& text) {
    if (m_offscreen || !m_window) return;
    // Fails only where no message box can be shown; the error is on stderr and in the log anyway.
    (void)SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), m_window);
}
} // namespace atelier
