/*
 * Reports whether the network path to a server is usable, once at start and again on each
 * reachability change until cancelled. Loopback servers and systems without a reachability backend
 * get a single report of true.
 */
#include "QuorlaShare/Host/SystemNetworkPathSource.h"

#include <optional>
#include <utility>

#include <QNetworkInformation>

#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::share {

bool isLoopbackServer(std::string_view serverOrigin) {
    const std::optional<rpc_contract::UrlParts> parts = rpc_contract::parseUrlParts(serverOrigin);
    // An origin that cannot be parsed or has no host counts as not loopback, so start() goes on to
    // ask the system.
    if (!parts || !parts->host) {
        return false;
    }
    const std::optional<std::string> host = rpc_contract::canonicalUrlHost(*parts->host);
    return host && rpc_contract::isLoopbackHost(*host);
}

SystemNetworkPathSource::SystemNetworkPathSource(std::string serverOrigin)
    : serverOrigin_(std::move(serverOrigin)) {}

SystemNetworkPathSource::~SystemNetworkPathSource() {
    // The connection's context is Qt's shared instance, not this object, so it would go on
    // reporting after destruction if it were not cut here.
    cancel();
}

// The first report is made before this returns, so the caller must be ready for it.
void SystemNetworkPathSource::start(std::function<void(bool satisfied)> report) {
    if (isLoopbackServer(serverOrigin_) ||
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        report(true);
        return;
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    const auto satisfied = [](QNetworkInformation::Reachability reachability) {
        // Unknown reachability counts as satisfied, as do local and site; only Disconnected does
        // not.
        return reachability != QNetworkInformation::Reachability::Disconnected;
    };
    // Connected before the first report, so no change is missed in between. One handle is kept, so
    // cancel comes before another start.
    connection_ = QObject::connect(
        information, &QNetworkInformation::reachabilityChanged, information,
        [report, satisfied](QNetworkInformation::Reachability value) { report(satisfied(value)); });
    report(satisfied(information->reachability()));
}

void SystemNetworkPathSource::cancel() {
    // Harmless before start or when repeated: disconnecting an empty or already cut connection
    // does nothing.
    QObject::disconnect(connection_);
}

}  // namespace quorla::share
