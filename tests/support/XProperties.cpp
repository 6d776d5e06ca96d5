/*
 * Reads a window's title and its lists of 32-bit items over the connection the caller passes in,
 * with empty results standing for whatever could not be read.
 */
#include "XProperties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

std::string TitleOf(Display* display, unsigned long window) {
    std::string title;
    XTextProperty property{};
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    // A _NET_WM_NAME that exists but is empty still wins: WM_NAME is asked for just when the first
    // request fails.
    if ((XGetTextProperty(display, window, &property, netName) ||
         XGetWMName(display, window, &property)) &&
        property.value != nullptr) {
        title.assign(reinterpret_cast<char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

std::vector<unsigned long> Property32(Display* display, unsigned long window,
                                      const std::string& name) {
    std::vector<unsigned long> items;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name.c_str(), False);
    if (XGetWindowProperty(display, window, property, 0, 1L << 24, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    // Freed outside the check above, since a property of another format also comes with data,
    // which is then dropped.
    if (data)
        XFree(data);
    return items;
}

} // namespace testsupport
