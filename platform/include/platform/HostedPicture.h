// The size of the picture another library draws into a static control that
// has no text (the video host). A library that fits its picture into the
// window it is given would scale it into a host of another size; told the
// picture's size, a backend gives the library a window of exactly that size
// at the control's origin, clipped by the control, so that the control
// shows the picture's top-left part at its real size. The host control's
// handle is then that window's.
#pragma once

namespace platform {

// From now on, hosts made for dialogs get a picture window of `width` x
// `height` pixels; 0 x 0 (the default) hands the library the control's own
// window.
void SetHostedPictureSize(int width, int height);

} // namespace platform
