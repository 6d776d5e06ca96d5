// Linked into a test build of the viewer (-Wl,--wrap=SDL_Delay): the wait
// between frames returns at once, so a long file plays in seconds.
#include <SDL.h>

extern "C" void __wrap_SDL_Delay(Uint32) {}
