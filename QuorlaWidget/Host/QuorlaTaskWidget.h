// One desktop widget of the widget program: its configuration kept under its id, its timeline,
// what its window shows, its configuration dialog and where its window was left.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QVariantMap>

#include "QuorlaWidget/Configuration/WidgetConfigurationDialog.h"
#include "QuorlaWidget/Data/WidgetConfigurationStore.h"
#include "QuorlaWidget/Data/WidgetProcessTimelineCenter.h"
#include "QuorlaWidget/Data/WidgetServices.h"
#include "QuorlaWidget/Data/WidgetTimeline.h"
#include "QuorlaWidget/Host/TaskWidgetFamily.h"
#include "QuorlaWidget/Host/TaskWidgetHost.h"
#include "UI/Navigation/WindowPlacement.h"

namespace quorla::ui {
class ExternalURLOpener;
}

namespace quorla::widget {

// The timeline reads at once and again after every reload: its renewal, a configuration saved in
// the dialog, this widget's completions (through the process's timeline center, which replaces
// `services.timelines`) and other processes' reload signals. Each entry it shows is rendered by
// the host; a row's completion runs in the background and its failure is logged, never shown.
// Main thread.
class QuorlaTaskWidget {
public:
    struct Options {
        TaskWidgetFamily family = TaskWidgetFamily::systemMedium;
        // A widget id (`WidgetConfigurationStore::isWidgetID`).
        std::string id = "default";
        std::filesystem::path configurationFile = WidgetConfigurationStore::defaultFile();
        std::filesystem::path placementFile = defaultPlacementFile();
        // Opens every link; must outlive the widget.
        ui::ExternalURLOpener* opener = nullptr;
    };

    // `<GenericConfigLocation>/quorla-widget/positions.ini`: each widget's position under its id.
    [[nodiscard]] static std::filesystem::path defaultPlacementFile();

    QuorlaTaskWidget(WidgetServices services, const Options& options);
    ~QuorlaTaskWidget();
    QuorlaTaskWidget(const QuorlaTaskWidget&) = delete;
    QuorlaTaskWidget& operator=(const QuorlaTaskWidget&) = delete;

    [[nodiscard]] TaskWidgetHost& host() const { return *host_; }
    [[nodiscard]] WidgetConfigurationDialog& configuration() const { return *configuration_; }
    [[nodiscard]] ui::WindowPlacement& placement() const { return *placement_; }
    [[nodiscard]] WidgetTimeline& timeline() const { return *timeline_; }
    [[nodiscard]] const WidgetServices& services() const { return services_; }

    // The window's initial properties: "host", "configuration" and "placement".
    [[nodiscard]] QVariantMap windowProperties() const;

private:
    std::shared_ptr<WidgetProcessTimelineCenter> timelines_;
    WidgetServices services_;
    std::unique_ptr<TaskWidgetHost> host_;
    std::unique_ptr<WidgetTimeline> timeline_;
    std::unique_ptr<WidgetConfigurationDialog> configuration_;
    std::unique_ptr<ui::WindowPlacement> placement_;
};

}  // namespace quorla::widget
