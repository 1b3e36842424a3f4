#pragma once
// A GL 3.3 core context and what it draws into. Desktop: an SDL window (portrait 405 × 720 by
// default, resizable, high-DPI aware) with vsync. Off-screen: SDL's off-screen video driver over
// EGL, needing no display; if that cannot be had, a surfaceless EGL context made directly. Both
// load GL through libepoxy. Construction failures throw std::runtime_error naming the step.
#include "engine/core/Log.hpp"

#include <memory>
#include <string>

struct SDL_Window;

namespace atelier {
struct WindowOptions {
    std::string title = "Atelier";
    int width = 405;
    int height = 720;
    bool vsync = true;
};

class GlWindow {
public:
    static std::unique_ptr<GlWindow> CreateDesktop(const WindowOptions& options, Logger& log);
    static std::unique_ptr<GlWindow> CreateOffscreen(Logger& log);
    // Off-screen, or null (with the reason logged) where no GL context can be made at all.
    static std::unique_ptr<GlWindow> TryCreateOffscreen(Logger& log);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool IsOffscreen() const { return m_offscreen; }
    void MakeCurrent();
    // Pixels of the default framebuffer (larger than the window size on high-DPI screens).
    void DrawableSize(int& w, int& h) const;
    void WindowSize(int& w, int& h) const;
    void Swap();
    void SetVsync(bool on);
    void SetFullscreen(bool on);
    // A modal message box over a desktop window (the error that ends a run); nothing off-screen.
    void ShowError(const std::string& title, const std::string& text);
    bool IsFullscreen() const { return m_fullscreen; }
    void ToggleFullscreen() { SetFullscreen(!m_fullscreen); }
    // "GL version / renderer" of the context, for the start-up log.
    std::string Description() const;
    SDL_Window* NativeWindow() const { return m_window; }
    struct Egl; // the surfaceless fallback's handles

private:
    GlWindow() = default;
    bool m_offscreen = false;
    bool m_fullscreen = false;
    bool m_videoInit = false;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr; // SDL_GLContext
    std::unique_ptr<Egl> m_egl;
};
} // namespace atelier
