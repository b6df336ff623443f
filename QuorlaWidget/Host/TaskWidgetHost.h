// What the widget's window shows and does: each entry of the timeline rendered in the widget's
// family, a row's button completing its task, every other click opening a link.
#pragma once

#include <functional>
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "QuorlaWidget/Data/CompleteWidgetTask.h"
#include "QuorlaWidget/Data/TaskWidgetProvider.h"
#include "QuorlaWidget/Host/TaskWidgetFamily.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Environment/ExternalURLOpener.h"

namespace quorla::widget {

struct TaskWidgetHostActions {
    // A new store for one rendering; throws when none can be built.
    std::function<std::unique_ptr<ui::DisplaySettingsStore>()> makeDisplay;
    // Starts a row's completion; what becomes of it is the caller's.
    std::function<void(CompleteWidgetTask)> complete;
    // Opens the links; must outlive the host.
    ui::ExternalURLOpener* opener = nullptr;
};

// Every rendering builds a new display settings store. Without one (the application's display
// settings cannot be read) the rendering shows the placeholder, the state asking for the
// application, in the environment's default theme, and still links where the entry's own snapshot
// leads. Main thread.
class TaskWidgetHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the widget")
    // The content view's size: "small", "medium" or "large".
    Q_PROPERTY(QString size READ size CONSTANT)
    Q_PROPERTY(int windowWidth READ windowWidth CONSTANT)
    Q_PROPERTY(int windowHeight READ windowHeight CONSTANT)
    // Between the window's edge and the content view.
    Q_PROPERTY(int contentInset READ contentInset CONSTANT)
    // The shown snapshot, as the content view takes it.
    Q_PROPERTY(QVariant snapshot READ snapshot NOTIFY renderingChanged)
    // The entry's date, in milliseconds since 1970.
    Q_PROPERTY(double date READ date NOTIFY renderingChanged)
    // The rendering's store; null without one.
    Q_PROPERTY(quorla::ui::DisplaySettingsStore* display READ display NOTIFY renderingChanged)
    // `widgetDeepLink` of the entry's snapshot.
    Q_PROPERTY(QString link READ link NOTIFY renderingChanged)
    // Whether rows carry a completion button: the shown snapshot names a user.
    Q_PROPERTY(bool completes READ completes NOTIFY renderingChanged)

public:
    TaskWidgetHost(TaskWidgetFamily family, TaskWidgetHostActions actions,
                   QObject* parent = nullptr);
    ~TaskWidgetHost() override;

    // Renders `entry`: until the first, the placeholder entry of date 0.
    void render(const TaskWidgetEntry& entry);

    // Completes the shown snapshot's task of that id through its row's completion; nothing for
    // an id the snapshot does not show or a snapshot without user.
    Q_INVOKABLE void complete(const QString& taskID);
    // Opens a link of the content (the header, a row, a state).
    Q_INVOKABLE void open(const QString& url);
    // Opens `link`: a click that nothing on the widget took.
    Q_INVOKABLE void openLink();

    [[nodiscard]] QString size() const;
    [[nodiscard]] int windowWidth() const { return widgetWindowSize(family_).width; }
    [[nodiscard]] int windowHeight() const { return widgetWindowSize(family_).height; }
    [[nodiscard]] static int contentInset() { return kWidgetContentInset; }
    [[nodiscard]] QVariant snapshot() const { return snapshot_; }
    [[nodiscard]] double date() const { return shown_.date; }
    [[nodiscard]] ui::DisplaySettingsStore* display() const { return display_.get(); }
    [[nodiscard]] QString link() const { return link_; }
    [[nodiscard]] bool completes() const { return shown_.snapshot.userID.has_value(); }
    // The entry as it is shown: the rendered one, or the placeholder in its place.
    [[nodiscard]] const TaskWidgetEntry& shownEntry() const { return shown_; }

Q_SIGNALS:
    void renderingChanged();

private:
    TaskWidgetFamily family_;
    TaskWidgetHostActions actions_;
    TaskWidgetEntry shown_;
    QVariant snapshot_;
    QString link_;
    std::unique_ptr<ui::DisplaySettingsStore> display_;
};

}  // namespace quorla::widget
