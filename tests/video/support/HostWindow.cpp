/*
 * Opens a plain X window on its own display connection and reads its pixels back as RGB bytes. The
 * constructor returns once the server reports the window mapped, so Id() can be handed to SDL and
 * ReadRgb can be called from then on. ReadRgb fetches an image from the server and scales each
 * colour field to 8 bits through Channel.
 */
#include "HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>

namespace videotest {
namespace {

unsigned char Channel(unsigned long pixel, unsigned long mask) {
    // The mask must not be zero. For the mask 0xF800 the shift is 11 and full is 31, so a field
    // value of 16 becomes 16 * 255 / 31 = 131 and 31 becomes 255.
    const int shift = std::countr_zero(mask);
    const unsigned long full = mask >> shift;
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / full);
}

} // namespace

HostWindow::HostWindow(int width, int height) : display(XOpenDisplay(nullptr)) {
    if (display == nullptr)
        throw std::runtime_error("no X display");
    const int screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                 BlackPixel(display, screen), BlackPixel(display, screen));
    // Selected before mapping; otherwise the MapNotify could be missed and the loop below would
    // wait for ever.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent event;;) {
        XWindowEvent(display, window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }
}

HostWindow::~HostWindow() {
    // The window goes first, because destroying it needs the open connection.
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

void HostWindow::Size(int& width, int& height) const {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    width = attributes.width;
    height = attributes.height;
}

std::vector<unsigned char> HostWindow::ReadRgb(int width, int height) const {
    XSync(display, False);
    // X rejects the request if the rectangle reaches outside the window, so width and height must
    // not exceed its size.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        throw std::runtime_error("window read-back failed");
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(Channel(pixel, image->red_mask));
            rgb.push_back(Channel(pixel, image->green_mask));
            rgb.push_back(Channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return rgb;
}

} // namespace videotest
