// A dialog is named by its title for assistive technology: a popup is a dialog through its own
// item, which Qt 6.4 does not name after the popup's title, so a screen reader meets a dialog
// without a name unless the name is set on that item.
#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace quorla::ui {

// Follows a window's popups. Each popup that has a `title` (a dialog's, a sheet's) gives its item
// the title as its accessible name as it begins to open, before it shows, and whenever the title
// changes; an empty title names nothing. Main thread.
class DialogNames final : public QObject {
    Q_OBJECT

public:
    // Follows `window` once, however often it is asked.
    static void install(QQuickWindow* window);

private Q_SLOTS:
    void nameShownPopups();

private:
    explicit DialogNames(QQuickWindow* window);

    QPointer<QQuickWindow> window_;
};

}  // namespace quorla::ui
