// A screen's state behind one text field: the two-way text and focus bindings and what happened.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace quorla::uikit_text::testing {

// Writes what the field commits (and the focus it reports) back into the field, as a binding
// does, and records each signal in `events`: "commit abc", "focus true", "submitted",
// "focusGained", "focusLost".
class TextFieldStore : public QObject {
    Q_OBJECT

public:
    explicit TextFieldStore(QQuickItem* field);

    // The caller changes its own text; the field is told.
    void setText(const QString& text);
    void setFocused(std::optional<bool> focused);

    QString text;
    std::optional<bool> focused;
    std::vector<std::string> events;

private:
    Q_SLOT void onTextCommitted(const QString& committed);
    Q_SLOT void onFocusWritten(bool written);
    Q_SLOT void onSubmitted();
    Q_SLOT void onFocusGained();
    Q_SLOT void onFocusLost();

    QPointer<QQuickItem> field_;
};

}  // namespace quorla::uikit_text::testing
