// Reports a window's title to a view that draws it itself, and whether this view owns it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

class QQuickWindow;

namespace quorla::ui {

class NavigationTitleOwnership;

// An invisible item. While `observing` and in a window it registers with the window's title
// ownership (the window's title label is hidden; the earliest registered observer still present
// owns the title) and follows `QWindow::windowTitleChanged`. `title` and `ownsTitle` change one
// loop turn after the event, only when the value differs. A disabled observer never registers
// nor reports; disabling or leaving the window releases it, and a title change of a window it
// left is dropped.
class NavigationTitleObserver : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool observing READ observing WRITE setObserving NOTIFY observingChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool ownsTitle READ ownsTitle NOTIFY ownsTitleChanged)

public:
    explicit NavigationTitleObserver(QQuickItem* parent = nullptr);
    ~NavigationTitleObserver() override;

    [[nodiscard]] bool observing() const { return observing_; }
    void setObserving(bool observing);
    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] bool ownsTitle() const { return ownsTitle_; }

    // From the ownership, at once; the property follows a loop turn later.
    void reportOwnership(bool owns);

Q_SIGNALS:
    void observingChanged();
    void titleChanged();
    void ownsTitleChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void refresh();
    void detach();
    void reportTitle(const QString& title);

    bool observing_ = false;
    QString title_;
    bool ownsTitle_ = false;
    QPointer<QQuickWindow> trackedWindow_;
    bool registered_ = false;
    QMetaObject::Connection titleConnection_;
};

}  // namespace quorla::ui
