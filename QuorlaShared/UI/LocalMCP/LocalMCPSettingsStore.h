// What the settings screen shows of the local MCP server: the address AI clients use and whether
// the server accepts them.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace quorla::ui {

// Main thread only; one per process, built by the composition root with the lifecycle
// controller's endpoint and put into `Env.localMCPSettings`. `availabilityChanged` fires only on
// a real change.
class LocalMCPSettingsStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(QString endpoint READ endpoint CONSTANT)
    Q_PROPERTY(LocalMCPSettingsAvailability availability READ availability WRITE setAvailability
                   NOTIFY availabilityChanged)

public:
    // Listening is also what a starting or stopped server shows.
    enum class LocalMCPSettingsAvailability { listening, portConflict };
    Q_ENUM(LocalMCPSettingsAvailability)

    LocalMCPSettingsStore(QString endpoint, LocalMCPSettingsAvailability availability,
                          QObject* parent = nullptr);

    [[nodiscard]] QString endpoint() const { return endpoint_; }
    [[nodiscard]] LocalMCPSettingsAvailability availability() const { return availability_; }
    void setAvailability(LocalMCPSettingsAvailability availability);

Q_SIGNALS:
    void availabilityChanged();

private:
    QString endpoint_;
    LocalMCPSettingsAvailability availability_;
};

using LocalMCPSettingsAvailability = LocalMCPSettingsStore::LocalMCPSettingsAvailability;

}  // namespace quorla::ui
