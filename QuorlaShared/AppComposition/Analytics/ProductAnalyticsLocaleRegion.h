// The user's region for analytics consent: the territory of the desktop's locale.
#pragma once

#include <functional>

#include <QLocale>

#include "AppLogic/Analytics/AnalyticsRegionPort.h"

namespace quorla::app_composition {

// Reads the locale afresh on every call and answers its territory's code as Qt writes it ("DE",
// "US", "419"), untrimmed and unchecked: the consent policy does both. None for a locale without
// a territory.
class ProductAnalyticsLocaleRegion final : public app_logic::AnalyticsRegionPort {
public:
    explicit ProductAnalyticsLocaleRegion(std::function<QLocale()> locale = &QLocale::system);

    [[nodiscard]] std::optional<std::string> currentRegionCode() const override;

private:
    std::function<QLocale()> locale_;
};

}  // namespace quorla::app_composition
