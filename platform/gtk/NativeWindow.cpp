/*
 * Creates and tears down the toolkit side of a window and finds a record's toplevel.
 */
#include "NativeWindow.h"

#include "DialogFont.h"

namespace platform::backend {

NativeWindowPtr NativeWindow::Make() {
    return NativeWindowPtr(new NativeWindow);
}

void NativeWindowDeleter::operator()(NativeWindow* native) const {
    const std::unique_ptr<NativeWindow> owned(native);
    // A control's box is left alone, since it goes with its toplevel. The widget goes before the
    // font's CSS, and `owned` frees the struct last.
    if (native->ownsWidget && native->widget)
        gtk_widget_destroy(native->widget);
    RemoveDialogFont(native->fontCss);
}

GtkWindow* NativeWindow::ToplevelOf(const core::WindowRecord* record) {
    NativeWindow* native = record ? record->native.get() : nullptr;
    return native && native->widget && GTK_IS_WINDOW(native->widget) ? GTK_WINDOW(native->widget)
                                                                     : nullptr;
}

} // namespace platform::backend
