// What the share tool's window binds to: its title, the message it shows, the display settings it
// is drawn in and its close action.
#pragma once

#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::share {

class ShareSession;

// Main thread only. Over a session: its status message, else the preparing text, in the session's
// locale, drawn in its display settings. The setup failure's: a fixed English message in the
// default theme (no display settings could be read).
class ShareWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The share tool's program makes its window's model.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
    Q_PROPERTY(quorla::ui::DisplaySettingsStore* display READ display CONSTANT)
    Q_MOC_INCLUDE("UI/DisplaySettings/DisplaySettingsStore.h")

public:
    // The share tool's window over `session`.
    explicit ShareWindowModel(ShareSession& session, QObject* parent = nullptr);
    // The setup failure's window.
    explicit ShareWindowModel(QObject* parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString closeLabel() const;
    [[nodiscard]] ui::DisplaySettingsStore* display() const;

    // The close button, the window manager's close and the termination signals.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void messageChanged();
    void closeRequested();

private:
    [[nodiscard]] l10n::AppLocale locale() const;

    QPointer<ShareSession> session_;
    bool hasSession_ = false;
};

}  // namespace quorla::share
