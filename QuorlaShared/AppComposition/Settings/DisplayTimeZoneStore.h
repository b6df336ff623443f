// The IANA zone in which the application shows times, read by every form as the device's zone.
#pragma once

#include <string>

#include <QObject>
#include <QString>

namespace quorla::app_composition {

// Main thread only; `identifierChanged` fires only on a change.
class DisplayTimeZoneStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString identifier READ identifier NOTIFY identifierChanged)

public:
    explicit DisplayTimeZoneStore(std::string identifier, QObject* parent = nullptr);
    ~DisplayTimeZoneStore() override;

    [[nodiscard]] QString identifier() const { return QString::fromStdString(identifier_); }
    [[nodiscard]] const std::string& identifierText() const { return identifier_; }
    void setIdentifier(std::string identifier);

Q_SIGNALS:
    void identifierChanged();

private:
    std::string identifier_;
};

}  // namespace quorla::app_composition
