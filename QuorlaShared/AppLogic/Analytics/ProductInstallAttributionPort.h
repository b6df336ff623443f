// The optional source of the install-attribution user properties the analytics engine sends.
#pragma once

#include <optional>

#include "AppLogic/Analytics/ProductInstallAttribution.h"

namespace quorla::app_logic {

class ProductInstallAttributionPort {
public:
    virtual ~ProductInstallAttributionPort() = default;

    // The attribution known now; none while there is none.
    [[nodiscard]] virtual std::optional<ProductInstallAttribution> current() = 0;
};

}  // namespace quorla::app_logic
