// The software update's observable state: what the sheet shows and which of its actions are
// open. The update's driver writes every field; the sheet and the settings section only read
// them and call the actions.
#pragma once

#include <functional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "L10n/Runtime/AppLocale.h"
#include "UI/MacUpdate/MacUpdatePhase.h"

namespace quorla::ui {

// Main thread only; one per process. A phase or flag equal to the one held notifies nothing;
// every action assignment emits `actionsChanged`. An absent action (an empty function) hides its
// button and does nothing when called.
class MacUpdateStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the update controller")
    // The phase's case as its raw name ("idle", "checking", "available", …, "failed").
    Q_PROPERTY(QString phaseKind READ phaseKind NOTIFY phaseChanged)
    // The downloading or extracting fraction; null when the phase has none.
    Q_PROPERTY(QVariant fraction READ fraction NOTIFY phaseChanged)
    // The available release's; empty and false in every other phase.
    Q_PROPERTY(QString releaseVersion READ releaseVersion NOTIFY phaseChanged)
    Q_PROPERTY(bool canInstall READ canInstall NOTIFY phaseChanged)
    Q_PROPERTY(bool isPresented READ isPresented WRITE setIsPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool hasInstall READ hasInstall NOTIFY actionsChanged)
    Q_PROPERTY(bool hasLater READ hasLater NOTIFY actionsChanged)
    Q_PROPERTY(bool hasCancel READ hasCancel NOTIFY actionsChanged)
    Q_PROPERTY(bool hasAcknowledge READ hasAcknowledge NOTIFY actionsChanged)

public:
    using Action = std::function<void()>;

    explicit MacUpdateStore(QObject* parent = nullptr);

    [[nodiscard]] const MacUpdatePhase& phase() const { return phase_; }
    void setPhase(MacUpdatePhase phase);
    [[nodiscard]] bool isPresented() const { return isPresented_; }
    void setIsPresented(bool presented);
    [[nodiscard]] bool canCheckForUpdates() const { return canCheckForUpdates_; }
    void setCanCheckForUpdates(bool canCheck);

    void setCheckForUpdates(Action action);
    void setInstall(Action action);
    void setLater(Action action);
    void setCancel(Action action);
    void setAcknowledge(Action action);

    [[nodiscard]] QString phaseKind() const;
    [[nodiscard]] QVariant fraction() const;
    [[nodiscard]] QString releaseVersion() const;
    [[nodiscard]] bool canInstall() const;
    [[nodiscard]] bool hasInstall() const { return static_cast<bool>(install_); }
    [[nodiscard]] bool hasLater() const { return static_cast<bool>(later_); }
    [[nodiscard]] bool hasCancel() const { return static_cast<bool>(cancel_); }
    [[nodiscard]] bool hasAcknowledge() const { return static_cast<bool>(acknowledge_); }

    // "Download size: <size>" for an available release of known size (1000 bytes to the
    // kilobyte, the count limited to the largest signed 64-bit value); empty otherwise.
    Q_INVOKABLE QString sizeLine(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE void install() const;
    Q_INVOKABLE void later() const;
    Q_INVOKABLE void cancel() const;
    Q_INVOKABLE void acknowledge() const;
    Q_INVOKABLE void checkForUpdates() const;

Q_SIGNALS:
    void phaseChanged();
    void isPresentedChanged();
    void canCheckForUpdatesChanged();
    void actionsChanged();

private:
    void assign(Action& field, Action action);

    MacUpdatePhase phase_;
    bool isPresented_ = false;
    bool canCheckForUpdates_ = false;
    Action checkForUpdates_ = [] {};
    Action install_;
    Action later_;
    Action cancel_;
    Action acknowledge_;
};

}  // namespace quorla::ui
