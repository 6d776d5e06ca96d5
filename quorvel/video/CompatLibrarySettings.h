// SDL 1.2 comes as the classic library or as the compatibility library over
// SDL 2 that most distributions now ship. Where it is the latter, SDL 2 is
// asked to show the overlay as the classic library does, which SDL 1.2's
// own interface cannot say.
#pragma once

// Before the video mode is set: on the compatibility library, SDL 2
// converts YUV at full range (Y as it stands, as the classic library does,
// not expanded from video range) and draws with its software renderer into
// the window's own framebuffer, as the classic library does, instead of
// through OpenGL. A user's own SDL_RENDER_DRIVER or
// SDL_FRAMEBUFFER_ACCELERATION wins. Does nothing on the classic library.
void MatchTheClassicLibrary();
