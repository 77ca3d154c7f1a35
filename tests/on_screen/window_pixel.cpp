#include "tests/on_screen/window_pixel.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sdl_test {

namespace {
bool failed = false;
// A window not (yet) on screen answers with an X error, which by default ends the process.
int NoteError(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}
}  // namespace

long ShownPixel(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return -1;
    Display* display = wm.info.x11.display;
    XSync(display, False);
    failed = false;
    XErrorHandler before = XSetErrorHandler(NoteError);
    XImage* image = XGetImage(display, wm.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(before);
    if (!image || failed) {
        if (image) XDestroyImage(image);
        return -1;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return static_cast<long>(pixel);
}

}  // namespace sdl_test
