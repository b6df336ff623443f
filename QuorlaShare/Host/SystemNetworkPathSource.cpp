#include "QuorlaShare/Host/SystemNetworkPathSource.h"

#include <utility>

#include <QNetworkInformation>

namespace quorla::share {

SystemNetworkPathSource::~SystemNetworkPathSource() {
    cancel();
}

void SystemNetworkPathSource::start(std::function<void(bool satisfied)> report) {
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        report(true);
        return;
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    const auto satisfied = [](QNetworkInformation::Reachability reachability) {
        return reachability != QNetworkInformation::Reachability::Disconnected;
    };
    connection_ = QObject::connect(
        information, &QNetworkInformation::reachabilityChanged, information,
        [report, satisfied](QNetworkInformation::Reachability value) { report(satisfied(value)); });
    report(satisfied(information->reachability()));
}

void SystemNetworkPathSource::cancel() {
    QObject::disconnect(connection_);
}

}  // namespace quorla::share
