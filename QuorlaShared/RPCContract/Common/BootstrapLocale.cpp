/*
 * Maps language tags to locales and locales to wire numbers.
 */
#include "RPCContract/Common/BootstrapLocale.h"

#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {

std::optional<BootstrapLocale> resolveBootstrapLocale(std::string_view appLocale) {
    if (appLocale == "en-XA") {
        return BootstrapLocale::en;
    }
    return domain::fromRawValue<BootstrapLocale>(appLocale);
}

taskapp::v1::BootstrapLocale rpcValue(BootstrapLocale locale) {
    // Needs the enum declared in wire order: `ja` (0) is sent as 1, `th` (15) as 16.
    return static_cast<taskapp::v1::BootstrapLocale>(static_cast<int>(locale) + 1);
}

}  // namespace quorla::rpc_contract
