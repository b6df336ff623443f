// A view a screen declares for its sheet's header or its window's toolbar.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>

#include "UI/Navigation/WindowToolbar.h"

namespace quorla::ui {

class SheetHeaderHost;

// Invisible where it is declared: it makes one view from `delegate` (in its own QML context) and
// hands it to the nearest sheet header host (`Env.sheetHeaderHost`, at `Env.sheetHeaderDepth`)
// or the nearest toolbar (at `placement`), as its kind says; it follows both and withdraws the
// view when it goes. A header item outside any host shows nothing.
class ChromeItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    // `id` is QML's own.
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY declarationChanged)
    Q_PROPERTY(int order READ order WRITE setOrder NOTIFY declarationChanged)
    Q_PROPERTY(quorla::ui::WindowToolbar::Placement placement READ placement WRITE setPlacement
                   NOTIFY declarationChanged)
    Q_PROPERTY(QQmlComponent* delegate READ delegate WRITE setDelegate NOTIFY declarationChanged)
    Q_PROPERTY(QQuickItem* view READ view NOTIFY viewChanged)

public:
    ~ChromeItem() override;

    [[nodiscard]] const QString& itemId() const { return itemId_; }
    void setItemId(const QString& id);
    [[nodiscard]] int order() const { return order_; }
    void setOrder(int order);
    [[nodiscard]] WindowToolbar::Placement placement() const { return placement_; }
    void setPlacement(WindowToolbar::Placement placement);
    [[nodiscard]] QQmlComponent* delegate() const { return delegate_; }
    void setDelegate(QQmlComponent* delegate);
    // The view made from the delegate; null before the item is complete or without a delegate.
    [[nodiscard]] QQuickItem* view() const { return view_; }

Q_SIGNALS:
    void declarationChanged();
    void viewChanged();

protected:
    enum class Kind {
        // Only in a sheet header.
        header,
        // Only in a toolbar.
        toolbar,
        // In the sheet header inside a host, else in the toolbar.
        headerOrToolbar,
    };

    ChromeItem(Kind kind, QQuickItem* parent);

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void remakeView();
    // Withdraws the view from where it was and hands it to where it belongs now.
    void place();
    void withdraw();

    Kind kind_;
    QString itemId_;
    int order_ = 0;
    WindowToolbar::Placement placement_ = WindowToolbar::Placement::PrimaryAction;
    QPointer<QQmlComponent> delegate_;
    QPointer<QQuickItem> view_;
    // Each with its presence: null once its destruction began.
    SheetHeaderHost* host_ = nullptr;
    QPointer<QObject> hostPresence_;
    WindowToolbar* toolbar_ = nullptr;
    QPointer<QObject> toolbarPresence_;
};

}  // namespace quorla::ui
