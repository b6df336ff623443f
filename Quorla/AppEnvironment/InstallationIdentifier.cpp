/*
 * Reads the stored identifier first and makes one only when there is none, so later calls give the
 * same one.
 */
#include "Quorla/AppEnvironment/InstallationIdentifier.h"

#include <optional>

namespace quorla::app {

QCoro::Task<std::string> settleInstallationIdentifier(app_logic::InstallationIdStore& store,
                                                      rpc_contract::UuidRandomness random) {
    // Only an absent value counts as missing: a stored empty string is returned as it is.
    if (std::optional<std::string> stored = co_await store.get()) {
        co_return *stored;
    }
    std::string made = rpc_contract::makeUuidV4(random, rpc_contract::UuidLetterCase::lower);
    co_await store.set(made);
    co_return made;
}

}  // namespace quorla::app
