// The widget's window as the program shows it, over a test process's services: the widget of id
// "desk" with its configuration and placement files beside "u1"'s database, its window loaded from
// the module, every link it opens recorded.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include "QuorlaWidget/Host/QuorlaTaskWidget.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/RecordingURLOpener.h"
#include "WidgetTestProcess.h"

namespace quorla::widget::testing {

class WidgetWindowFixture {
public:
    // Stores `configuration` first when given; the window shows the timeline's first read.
    explicit WidgetWindowFixture(WidgetTestProcess& process,
                                 TaskWidgetFamily family = TaskWidgetFamily::systemMedium,
                                 const std::optional<WidgetConfiguration>& configuration = {});
    ~WidgetWindowFixture();
    WidgetWindowFixture(const WidgetWindowFixture&) = delete;
    WidgetWindowFixture& operator=(const WidgetWindowFixture&) = delete;

    [[nodiscard]] QQuickWindow& window() const { return *window_; }
    [[nodiscard]] QQuickWindow& configurationWindow() const;
    // The one item of that objectName in the window (its overlay included); fails the test and
    // answers null for none or two.
    [[nodiscard]] QQuickItem* item(const QString& identifier) const;
    [[nodiscard]] QQuickItem* configurationItem(const QString& identifier) const;
    [[nodiscard]] int shown(const QString& identifier) const;
    // A click at the item's centre, or at `point` of the window.
    void click(const QString& identifier, Qt::MouseButton button = Qt::LeftButton) const;
    void clickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton) const;
    // Every link opened so far, in order.
    [[nodiscard]] std::vector<std::string> openedLinks() const;
    // The ids of the shown entry's tasks, and whether they became `ids` in time.
    [[nodiscard]] std::vector<std::string> shownTasks() const;
    [[nodiscard]] bool waitForTasks(const std::vector<std::string>& ids) const;
    // The text of the identified item; "" without one.
    [[nodiscard]] QString text(const QString& identifier) const;
    // Renders a frame of `window` and waits for it.
    static void renderFrame(QQuickWindow& window);
    // "<Suite>.<Test>-<name>.png" of `window` as it is now, written into $QUORLA_UI_SNAPSHOTS when
    // set; a picture of one colour fails the test.
    void snapshot(QQuickWindow& window, const QString& name);
    // `snapshot` "<name>-<look>" of `window` in each of `looks` (German too: the widget's views
    // are few), the item named `themed`
    // telling the theme in force, written into
    // $QUORLA_UI_SNAPSHOTS when set: the app's language and theme mode stored in the group, then
    // the entry rendered again; every control drawn from the theme, every text readable in the
    // dark looks. The group's display values are removed again afterwards.
    void snapshotEachLook(
        QQuickWindow& window, const QString& themed, const QString& name,
        std::span<const ui::testing::ScopeLook> looks = ui::testing::kSnapshotLooksWithGerman);

    WidgetTestProcess& process;
    std::filesystem::path configurationFile;
    std::filesystem::path placementFile;
    ui::testing::RecordingURLOpener opener;
    std::unique_ptr<QuorlaTaskWidget> widget;

private:
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace quorla::widget::testing
