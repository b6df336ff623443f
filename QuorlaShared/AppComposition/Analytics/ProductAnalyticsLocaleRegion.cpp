/*
 * Turns the territory of an injected locale into its code; AnyTerritory is answered before the
 * conversion, because it has no code and would come out as empty text.
 */
#include "AppComposition/Analytics/ProductAnalyticsLocaleRegion.h"

#include <utility>

namespace quorla::app_composition {

ProductAnalyticsLocaleRegion::ProductAnalyticsLocaleRegion(std::function<QLocale()> locale)
    : locale_(std::move(locale)) {}

std::optional<std::string> ProductAnalyticsLocaleRegion::currentRegionCode() const {
    const QLocale::Territory territory = locale_().territory();
    if (territory == QLocale::AnyTerritory) {
        return std::nullopt;
    }
    return QLocale::territoryToCode(territory).toStdString();
}

}  // namespace quorla::app_composition
