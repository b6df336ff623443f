// The IANA zone in which the application shows times, following the machine's setting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "AppComposition/Settings/DisplayTimeZoneObservation.h"
#include "AppComposition/Settings/DisplayTimeZoneSource.h"

namespace quorla::runtime {
class NotificationCenter;
}

namespace quorla::app_composition {

// Main thread only. Reads the source when built and again on every refresh, which the system
// time-zone change and the application's return to the front cause (observed on the given centre
// for the store's lifetime). `identifierChanged` fires only on a change of the zone;
// `refreshGenerationChanged` on every refresh, so date-dependent results are computed again even
// when the zone stayed.
class DisplayTimeZoneStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString identifier READ identifier NOTIFY identifierChanged)
    Q_PROPERTY(qint64 refreshGeneration READ refreshGeneration NOTIFY refreshGenerationChanged)

public:
    DisplayTimeZoneStore(std::shared_ptr<const DisplayTimeZoneSource> source,
                         runtime::NotificationCenter& notificationCenter,
                         QObject* parent = nullptr);
    ~DisplayTimeZoneStore() override;

    [[nodiscard]] QString identifier() const { return QString::fromStdString(identifier_); }
    [[nodiscard]] const std::string& identifierText() const { return identifier_; }
    [[nodiscard]] std::int64_t refreshGeneration() const { return refreshGeneration_; }

    // Reads the source again and counts the refresh.
    void refresh();

Q_SIGNALS:
    void identifierChanged();
    void refreshGenerationChanged();

private:
    std::shared_ptr<const DisplayTimeZoneSource> source_;
    std::string identifier_;
    std::int64_t refreshGeneration_ = 0;
    std::optional<DisplayTimeZoneObservation> observation_;
};

}  // namespace quorla::app_composition
