// The announcement balloon over the task list screen: whether the screen offers it, where it
// points, and its showing.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "Runtime/TaskHandle.h"
#include "UI/TaskList/TaskListAnnouncementBalloonPlacement.h"
#include "UI/TaskList/TaskListScreenModel.h"

namespace quorla::ui {

// Follows `screen`: the placement from the screen's settings and content anchors, and whether
// the screen offers the balloon with it. Each time the balloon is offered anew (first, after it
// was withheld, or for another announcement) a showing starts on the screen's clock: unless
// ended first, it asks the announcement's claim once; true makes it `visible` for 3 s. A showing
// ends when the offer goes or changes, and with the model. Main thread only.
//
//     TaskListAnnouncementBalloonModel { screen: host.screen }
class TaskListAnnouncementBalloonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        quorla::ui::TaskListScreenModel* screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(bool offered READ offered NOTIFY offerChanged)
    // The offered announcement's identifier, else "".
    Q_PROPERTY(QString balloonID READ balloonID NOTIFY offerChanged)
    Q_PROPERTY(double trailing READ trailing NOTIFY offerChanged)
    Q_PROPERTY(double top READ top NOTIFY offerChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    // The notice elevation's shadow.
    Q_PROPERTY(int shadowBlur READ shadowBlur CONSTANT)
    Q_PROPERTY(double shadowOffsetY READ shadowOffsetY CONSTANT)

public:
    static constexpr double kShownMilliseconds = 3000;

    explicit TaskListAnnouncementBalloonModel(QObject* parent = nullptr);
    ~TaskListAnnouncementBalloonModel() override;

    [[nodiscard]] TaskListScreenModel* screen() const { return screen_; }
    void setScreen(TaskListScreenModel* screen);
    [[nodiscard]] bool offered() const { return offeredID_.has_value(); }
    [[nodiscard]] QString balloonID() const;
    [[nodiscard]] double trailing() const { return placement_.trailing; }
    [[nodiscard]] double top() const { return placement_.top; }
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] static int shadowBlur();
    [[nodiscard]] static double shadowOffsetY();

    // The user clicked the balloon: it hides, then the screen navigates to the announcements.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void screenChanged();
    void offerChanged();
    void visibleChanged();

private:
    void follow();
    void startShowing();
    void endShowing();
    void setVisible(bool visible);

    QPointer<TaskListScreenModel> screen_;
    QList<QMetaObject::Connection> connections_;
    std::optional<std::string> offeredID_;
    TaskListAnnouncementBalloonPlacement placement_;
    bool visible_ = false;
    std::optional<runtime::TaskHandle<>> showing_;
};

}  // namespace quorla::ui
