// Where a share picker or popover points: the view that registered itself, or the place in its
// window where that view was at the last capture.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <optional>

namespace quorla::ui {

// Shared by identity between the view that owns it and whoever presents from it; it keeps
// neither its view nor its window alive. Main thread only.
class UIPresentationAnchor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QQuickWindow* window READ window NOTIFY captured)
    Q_PROPERTY(QRectF windowRect READ windowRect NOTIFY captured)

public:
    struct Source {
        QQuickItem* item = nullptr;
        // In `item`'s coordinates.
        QRectF rect;
    };

    explicit UIPresentationAnchor(QObject* parent = nullptr);

    [[nodiscard]] QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    [[nodiscard]] QQuickWindow* window() const { return window_; }
    [[nodiscard]] QRectF windowRect() const { return windowRect_; }

    // The window and the view's bounds in its content item, from the live view; nothing changes
    // while the view is gone or in no window.
    Q_INVOKABLE void capture();
    // Captures `other`, then takes its view, window and rectangle, empty ones included.
    Q_INVOKABLE void captureFrom(quorla::ui::UIPresentationAnchor* other);

    // The live view and its bounds; else the captured window's content item and rectangle, unless
    // that rectangle is empty; else none.
    [[nodiscard]] std::optional<Source> source() const;

Q_SIGNALS:
    void viewChanged();
    void captured();

private:
    QPointer<QQuickItem> view_;
    QPointer<QQuickWindow> window_;
    QRectF windowRect_;
};

}  // namespace quorla::ui
