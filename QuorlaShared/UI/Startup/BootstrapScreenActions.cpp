/*
 * Helpers without state for the start-up screens: they build an action's map, filter a store link
 * before it is opened, and pass a support request to the first route available.
 */
#include "UI/Startup/BootstrapScreenActions.h"

#include <QString>
#include <QVariantMap>

#include "RPCContract/Common/UrlHost.h"

namespace quorla::ui::BootstrapScreenActions {

QVariant stateAction(const std::string& label) {
    return QVariantMap{{QStringLiteral("label"), QString::fromStdString(label)},
                       {QStringLiteral("disabled"), false}};
}

std::optional<QUrl> openableStoreURL(std::string_view storeUrl) {
    const QUrl url(QString::fromUtf8(storeUrl.data(), static_cast<qsizetype>(storeUrl.size())),
                   QUrl::StrictMode);
    // A bare "example.com/app" parses as a relative URL and is refused here, as is an https URL
    // with no host.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        return std::nullopt;
    }
    // QUrl gives the scheme in lower case, however it was written.
    if (url.scheme() == QStringLiteral("https")) {
        return url;
    }
    if (url.scheme() == QStringLiteral("http")) {
        // QUrl gives an IPv6 address without its brackets.
        QString written = url.host(QUrl::FullyEncoded);
        if (written.contains(QLatin1Char(':'))) {
            written = QLatin1Char('[') + written + QLatin1Char(']');
        }
        const std::optional<std::string> host =
            rpc_contract::canonicalUrlHost(written.toStdString());
        if (host && rpc_contract::isLoopbackHost(*host)) {
            return url;
        }
    }
    return std::nullopt;
}

void openStore(ExternalURLOpener* opener, std::string_view storeUrl) {
    const std::optional<QUrl> url = openableStoreURL(storeUrl);
    if (url && opener != nullptr) {
        opener->open(*url);
    }
}

// The callback wins over the navigation, and only one of them runs. The result tells the caller
// whether it still has to offer another way.
bool requestSupport(const std::function<void()>& onSupport,
                    const std::optional<SupportNavigationAction>& navigation) {
    if (onSupport) {
        onSupport();
        return true;
    }
    if (navigation) {
        navigation->perform(app_logic::RouteSupportSource::bootstrapError);
        return true;
    }
    return false;
}

}  // namespace quorla::ui::BootstrapScreenActions
