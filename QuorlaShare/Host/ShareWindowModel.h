// What the share tool's window binds to: its title, the share's flow (or the setup failure's
// message), the display settings it is drawn in and its close action.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::share {

class ShareFlowModel;
class ShareSession;

// Main thread only. Over a session: its flow, in the session's locale, drawn in its display
// settings. The setup failure's: no flow, a fixed English message in the default theme (no
// display settings could be read).
class ShareWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The share tool's program makes its window's model.")
    Q_PROPERTY(QString title READ title CONSTANT)
    // The setup failure's message; empty over a session.
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
    Q_PROPERTY(quorla::ui::DisplaySettingsStore* display READ display CONSTANT)
    Q_PROPERTY(quorla::share::ShareFlowModel* flow READ flow CONSTANT)
    Q_MOC_INCLUDE("UI/DisplaySettings/DisplaySettingsStore.h")
    Q_MOC_INCLUDE("QuorlaShare/Host/ShareFlowModel.h")

public:
    // The share tool's window over `session`; its screens read the date from `wallClock`.
    ShareWindowModel(ShareSession& session, std::shared_ptr<runtime::Clock> wallClock,
                     QObject* parent = nullptr);
    // The setup failure's window.
    explicit ShareWindowModel(QObject* parent = nullptr);
    ~ShareWindowModel() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString closeLabel() const;
    [[nodiscard]] ui::DisplaySettingsStore* display() const;
    // Null for the setup failure.
    [[nodiscard]] ShareFlowModel* flow() const { return flow_.get(); }

    // The close button, the window manager's close and the termination signals.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void closeRequested();

private:
    [[nodiscard]] l10n::AppLocale locale() const;

    QPointer<ShareSession> session_;
    bool hasSession_ = false;
    std::unique_ptr<ShareFlowModel> flow_;
};

}  // namespace quorla::share
