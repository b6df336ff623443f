/*
 * Loads a Qt reachability backend at construction and then answers from the shared
 * QNetworkInformation instance; only Disconnected counts as offline, so an unknown or merely local
 * reachability does not.
 */
#include "UIKitText/Fonts/NetworkInformationConnectivity.h"

#include <QNetworkInformation>

namespace quorla::uikit_text {

NetworkInformationConnectivity::NetworkInformationConnectivity()
    : hasBackend_(
          QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {}

bool NetworkInformationConnectivity::isOffline() const {
    const QNetworkInformation* information = QNetworkInformation::instance();
    return hasBackend_ && information != nullptr &&
           information->reachability() == QNetworkInformation::Reachability::Disconnected;
}

}  // namespace quorla::uikit_text
