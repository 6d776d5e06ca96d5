// The dialog template's font: its base units, and the style that gives it to
// every widget of the dialog's window.
#pragma once

#include "DialogUnits.h"
#include "resources/Resources.h"

#include <gtk/gtk.h>

namespace platform::backend {

// The base units of the template's font, measured with the screen's font
// settings. Needs the toolkit.
core::DialogBaseUnits MeasureDialogBaseUnits(const res::DialogTemplate& dialogTemplate);

// Gives `window` and its widgets the template's font; the returned provider
// is removed from the screen again by RemoveDialogFont.
GtkCssProvider* ApplyDialogFont(GtkWidget* window, const res::DialogTemplate& dialogTemplate);
void RemoveDialogFont(GtkCssProvider* provider);

} // namespace platform::backend
