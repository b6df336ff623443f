/*
 * Keeps the endpoint as given at construction and lets only the availability change afterwards.
 */
#include "UI/LocalMCP/LocalMCPSettingsStore.h"

namespace quorla::ui {

LocalMCPSettingsStore::LocalMCPSettingsStore(QString endpoint,
                                             LocalMCPSettingsAvailability availability,
                                             QObject* parent)
    : QObject(parent), endpoint_(std::move(endpoint)), availability_(availability) {}

void LocalMCPSettingsStore::setAvailability(LocalMCPSettingsAvailability availability) {
    if (availability == availability_) {
        return;
    }
    // Stored before the signal, so a slot that reads the property sees the new value.
    availability_ = availability;
    Q_EMIT availabilityChanged();
}

}  // namespace quorla::ui
