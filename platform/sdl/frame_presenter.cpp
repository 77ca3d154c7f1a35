#include "platform/sdl/frame_presenter.h"

#include <SDL2/SDL.h>

#include <string_view>

namespace platform::sdl {

namespace {
// Whether the renderer draws through a GL that does its drawing on the CPU (llvmpipe,
// softpipe, swrast): there, and only there, showing a frame blocks until it is rasterised.
bool CpuGl(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return false;
#else
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2") return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kRenderer = 0x1F01;  // GL_RENDERER
    const unsigned char* gl = getString ? getString(kRenderer) : nullptr;
    if (!gl) return false;
    const std::string_view which = reinterpret_cast<const char*>(gl);
    return which.find("llvmpipe") != which.npos || which.find("softpipe") != which.npos ||
           which.find("Software Rasterizer") != which.npos || which.find("swrast") != which.npos;
#endif
}
}  // namespace

FramePresenter::FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {
    if (CpuGl(renderer)) flush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

void FramePresenter::Drew() {
    if (!flush_ || ++queued_ < kPicturesAtOnce) return;
    queued_ = 0;
    SDL_RenderFlush(renderer_);
    flush_();
}

void FramePresenter::Submit() {
    queued_ = 0;
    const bool late = flush_ && following_;
    following_ = true;
    if (!late) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The frame's draws reach the driver now; its threads rasterise while the game goes on.
    SDL_RenderFlush(renderer_);
    flush_();
    pending_ = true;
}

void FramePresenter::ShowPending() {
    if (!pending_) return;
    pending_ = false;
    // Nothing was drawn since the frame was submitted, so there is nothing queued to flush.
    SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
