// Where each desktop widget's configuration is kept: the widget program's own INI file, one group
// per widget.
#pragma once

#include <filesystem>
#include <string_view>

#include "QuorlaWidget/Data/WidgetConfiguration.h"

namespace quorla::widget {

// A widget's group holds "workspaceId"/"workspaceName", "sourceId"/"sourceName" and
// "assignedToMeOnly" ("true" or "false"). The file is read afresh on every read. Main thread.
class WidgetConfigurationStore {
public:
    explicit WidgetConfigurationStore(std::filesystem::path file);

    // `<GenericConfigLocation>/quorla-widget/widgets.ini`.
    [[nodiscard]] static std::filesystem::path defaultFile();

    // Whether `widgetID` can name a group: 1 to 64 ASCII letters, digits, "-" and "_" (a "/"
    // would reach into another group).
    [[nodiscard]] static bool isWidgetID(std::string_view widgetID);

    // The widget's configuration; nothing chosen for an unknown widget or an id that names no
    // group. A value that does not read (an entity without its id, a flag that is no boolean) is
    // kept as stored, logged and read as not chosen.
    [[nodiscard]] WidgetConfiguration read(std::string_view widgetID) const;
    // Replaces the widget's group; refused (logged, false) for an id that names no group or a file
    // that cannot be written.
    bool write(std::string_view widgetID, const WidgetConfiguration& configuration) const;

private:
    std::filesystem::path file_;
};

}  // namespace quorla::widget
