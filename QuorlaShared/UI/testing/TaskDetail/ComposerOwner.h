// The screen's side of a task detail composer in a test: it owns the text binding and records
// what the composer reports.
#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace quorla::ui::testing {

// Writes each committed text into `owner`'s "text" property (the binding the composer reads), as
// a screen's store does, and records each signal of `composer` in `events`: "commit abc",
// "submitted", "focusGained", "focusLost". Signals the composer does not have are not recorded.
class ComposerOwner : public QObject {
    Q_OBJECT

public:
    ComposerOwner(QQuickItem* owner, QQuickItem* composer);

    [[nodiscard]] QString text() const;

    std::vector<std::string> events;

private:
    Q_SLOT void onTextCommitted(const QString& text);
    Q_SLOT void onSubmitted();
    Q_SLOT void onFocusGained();
    Q_SLOT void onFocusLost();

    QPointer<QQuickItem> owner_;
};

}  // namespace quorla::ui::testing
