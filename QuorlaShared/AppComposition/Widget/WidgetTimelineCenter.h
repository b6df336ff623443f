// The widget host's side of the widgets: asking it to draw every widget's timeline again.
#pragma once

namespace quorla::app_composition {

// Implemented over the session bus by DBusWidgetTimelineCenter; tests count the calls. Main thread
// only.
class WidgetTimelineCenter {
public:
    virtual ~WidgetTimelineCenter() = default;

    // Asks for every widget's timeline to be read again from the shared database. Never throws.
    virtual void reloadAllTimelines() = 0;
};

}  // namespace quorla::app_composition
