/*
 * Defines a GTK event box that reports its size request as both minimum and natural size, so the
 * wishes of its child do not reach the layout. NewControlBox sets that request, and class_init
 * installs the four measuring functions that read it. The two functions that are given one
 * dimension ignore it, as the size does not depend on it.
 */
#include "ControlBox.h"

G_BEGIN_DECLS
#define QV_TYPE_CONTROL_BOX (qv_control_box_get_type())
G_DECLARE_FINAL_TYPE(QvControlBox, qv_control_box, QV, CONTROL_BOX, GtkEventBox)
G_END_DECLS

struct _QvControlBox {
    // Has to be the first member: GObject casts between the types rely on the instance starting
    // with its parent.
    GtkEventBox parent;
};

G_DEFINE_TYPE(QvControlBox, qv_control_box, GTK_TYPE_EVENT_BOX)

namespace {

// The child is still measured (the toolkit expects it) but does not change
// the box's size.
void MeasureChild(GtkWidget* widget) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    // The box may be empty, and a hidden child takes no part in the layout.
    if (child && gtk_widget_get_visible(child)) {
        GtkRequisition minimum;
        gtk_widget_get_preferred_size(child, &minimum, nullptr);
    }
}

void cb_preferred_width(GtkWidget* widget, gint* minimum, gint* natural) {
    MeasureChild(widget);
    gint width = 0;
    // Reads the request and not the preferred size, because asking for the latter would lead back
    // into this function. Minimum and natural are equal, which leaves the layout no range to
    // choose from.
    gtk_widget_get_size_request(widget, &width, nullptr);
    *minimum = *natural = width;
}

void cb_preferred_height(GtkWidget* widget, gint* minimum, gint* natural) {
    gint height = 0;
    gtk_widget_get_size_request(widget, nullptr, &height);
    *minimum = *natural = height;
}

void cb_preferred_height_for_width(GtkWidget* widget, gint, gint* minimum, gint* natural) {
    cb_preferred_height(widget, minimum, natural);
}

void cb_preferred_width_for_height(GtkWidget* widget, gint, gint* minimum, gint* natural) {
    cb_preferred_width(widget, minimum, natural);
}

} // namespace

static void qv_control_box_class_init(QvControlBoxClass* klass) {
    // Set on the class, so the functions apply to each box of this type and the event box's own
    // measuring is replaced.
    GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
    widget->get_preferred_width = cb_preferred_width;
    widget->get_preferred_height = cb_preferred_height;
    widget->get_preferred_height_for_width = cb_preferred_height_for_width;
    widget->get_preferred_width_for_height = cb_preferred_width_for_height;
}

static void qv_control_box_init(QvControlBox*) {}

namespace platform::backend {

GtkWidget* NewControlBox(int width, int height) {
    GtkWidget* box = GTK_WIDGET(g_object_new(QV_TYPE_CONTROL_BOX, nullptr));
    // A visible event box has a window of its own to draw in and take events, where an invisible
    // one only catches events.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), TRUE);
    gtk_widget_set_size_request(box, width, height);
    // The reference is still floating: the container the box is added to takes it over.
    return box;
}

} // namespace platform::backend
