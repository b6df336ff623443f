// The toolbar a window or sheet draws itself: its title label and the items of its screens.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

class QQuickWindow;

namespace quorla::ui {

// A container: its children are the content, which it sets `Env.windowToolbar` for; the bar,
// `barHeight` high, lies over the top of it (content starts below `barHeight`). The bar shows,
// leading to trailing: the cancellation-action and navigation items, the principal items centred
// over the title label (the window's title, plain text, shown while the window's title
// visibility is on and `showsWindowTitle`), then the primary-action items. Items are added and
// removed by the views that declare them, which keep them; one that goes is forgotten.
class WindowToolbar : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal barHeight READ barHeight CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool titleVisible READ titleVisible NOTIFY titleVisibleChanged)
    // False in a sheet's own bar, which names the sheet rather than the window.
    Q_PROPERTY(bool showsWindowTitle READ showsWindowTitle WRITE setShowsWindowTitle NOTIFY
                   titleVisibleChanged)

public:
    // QML enumerators start upper case.
    enum class Placement { Navigation, Principal, PrimaryAction, CancellationAction };
    Q_ENUM(Placement)

    explicit WindowToolbar(QQuickItem* parent = nullptr);
    ~WindowToolbar() override;

    // The toolbar an item's toolbar items go to: the one around it, else the first toolbar of
    // its window; null without either.
    [[nodiscard]] static WindowToolbar* nearest(QQuickItem* item);

    [[nodiscard]] qreal barHeight() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool titleVisible() const;
    [[nodiscard]] bool showsWindowTitle() const { return showsWindowTitle_; }
    void setShowsWindowTitle(bool shows);
    // The plain text label that shows the window's title.
    [[nodiscard]] QQuickItem* titleLabel() const { return titleLabel_; }

    void addItem(QQuickItem* item, Placement placement);
    void removeItem(QQuickItem* item);
    [[nodiscard]] QList<QQuickItem*> items(Placement placement) const;
    // Gone as soon as the toolbar's destruction begins: the views that placed items call it only
    // while it lives.
    [[nodiscard]] QObject* presence() const { return presence_; }

Q_SIGNALS:
    void titleChanged();
    void titleVisibleChanged();
    void itemsChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Placed {
        QPointer<QQuickItem> item;
        Placement placement;
    };

    void followWindow(QQuickWindow* window);
    void updateTitle();
    // The bar's children in the order the bar shows them, leading to trailing: the Tab order.
    void restackInReadingOrder();

private Q_SLOTS:
    // Also when the layout direction turns.
    void relayout();

private:
    QQuickItem* bar_ = nullptr;
    QObject* presence_ = nullptr;
    QQuickItem* titleLabel_ = nullptr;
    QList<Placed> placed_;
    bool showsWindowTitle_ = true;
    QPointer<QQuickWindow> window_;
    QList<QMetaObject::Connection> windowConnections_;
};

}  // namespace quorla::ui
