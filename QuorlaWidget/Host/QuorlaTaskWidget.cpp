/*
 * Connects the parts of one widget. An entry the timeline publishes is rendered by the host, a
 * row's completion runs as a background coroutine, and a change in the dialog reloads the
 * timeline. The parts share copies of `services_`, so the constructor completes that struct before
 * it builds any of them.
 */
#include "QuorlaWidget/Host/QuorlaTaskWidget.h"

#include <exception>
#include <utility>

#include <QLoggingCategory>
#include <QObject>
#include <QStandardPaths>

#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "QuorlaWidget/Data/WidgetDisplaySettings.h"
#include "Runtime/TaskHandle.h"

namespace quorla::widget {
namespace {

Q_LOGGING_CATEGORY(widgetCompletionLog, "quorla.widget.completion")

// The widget shows no failure: what the completion left undone, the application sends later.
QCoro::Task<void> completeLogging(CompleteWidgetTask completion, WidgetServices services) {
    // Everything is caught here because the spawned coroutine's handle is dropped, so nobody else
    // would see the failure.
    try {
        co_await completion.perform(services);
    } catch (const std::exception& error) {
        qCWarning(widgetCompletionLog) << "the completion failed:" << error.what();
    } catch (...) {
        qCWarning(widgetCompletionLog) << "the completion failed";
    }
}

}  // namespace

// `timelines_` is declared before `services_`, so it reads the bundle from the parameter before
// the parameter is moved from.
QuorlaTaskWidget::QuorlaTaskWidget(WidgetServices services, const Options& options)
    : timelines_(std::make_shared<WidgetProcessTimelineCenter>(
          app_composition::DBusWidgetTimelineCenter(services.database.bundle))),
      services_(std::move(services)) {
    // Must come before the copies below: a part built earlier would keep the center the caller
    // passed in.
    services_.timelines = timelines_;
    host_ = std::make_unique<TaskWidgetHost>(
        options.family,
        TaskWidgetHostActions{
            .makeDisplay = [services = services_] { return makeWidgetDisplaySettings(services); },
            .complete =
                [services = services_](CompleteWidgetTask completion) {
                    // Completion and services are captured by value and passed on by value, so the
                    // coroutine owns what it uses after this callback has returned.
                    runtime::spawn([completion = std::move(completion), services] {
                        return completeLogging(completion, services);
                    });
                },
            .opener = options.opener});
    const WidgetConfigurationStore store(options.configurationFile);
    // The store is asked at each read, so a reload sees the configuration as last saved.
    timeline_ = std::make_unique<WidgetTimeline>(
        TaskWidgetProvider(services_), [store, id = options.id] { return store.read(id); });
    timelines_->add(*timeline_);
    // With the host as context, the connection ends when either object is destroyed.
    QObject::connect(timeline_.get(), &WidgetTimeline::entryChanged, host_.get(),
                     [this] { host_->render(timeline_->entry()); });
    configuration_ = std::make_unique<WidgetConfigurationDialog>(services_, store, options.id,
                                                                 [this] { timeline_->reload(); });
    // The size is the family's: only the position is the person's.
    placement_ = std::make_unique<ui::WindowPlacement>(options.placementFile, options.id,
                                                       services_.monotonicClock,
                                                       ui::WindowPlacement::availableScreens());
    // Shows the placeholder while the first read runs. It is needed even if that read is quick: a
    // result equal to the placeholder emits no `entryChanged`, and the host would never have built
    // a display store.
    host_->render(timeline_->entry());
    timeline_->reload();
}

// Members are destroyed in reverse order of declaration: the dialog before the timeline it
// reloads, the timeline before the host it renders to.
QuorlaTaskWidget::~QuorlaTaskWidget() = default;

std::filesystem::path QuorlaTaskWidget::defaultPlacementFile() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   .toStdString()) /
           "quorla-widget" / "positions.ini";
}

// The pointers are borrowed; the widget keeps ownership, so it must outlive the window that uses
// them.
QVariantMap QuorlaTaskWidget::windowProperties() const {
    return {{QStringLiteral("host"), QVariant::fromValue<QObject*>(host_.get())},
            {QStringLiteral("configuration"), QVariant::fromValue<QObject*>(configuration_.get())},
            {QStringLiteral("placement"), QVariant::fromValue<QObject*>(placement_.get())}};
}

}  // namespace quorla::widget
