// A screen's state behind one emoji picker: it writes the presentation back, as a binding does,
// and records what happened.
#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace quorla::uikit_text::testing {

// `events` holds "presented <true|false>" and "selected <emoji>" in order; the test may add its
// own entries (as from the caller's emoji test) to the same list.
class EmojiPickerStore : public QObject {
    Q_OBJECT

public:
    explicit EmojiPickerStore(QQuickItem* picker);

    void setPresented(bool presented);

    std::vector<std::string> events;

private:
    Q_SLOT void onPresentedWritten(bool presented);
    Q_SLOT void onSelected(const QString& emoji);

    QPointer<QQuickItem> picker_;
};

}  // namespace quorla::uikit_text::testing
