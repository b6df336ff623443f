// The ID tokens of the migration's requests: the signed-in user's, never another's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/RPCPolicy/IdentityPorts.h"

namespace quorla::app_logic {
class AuthenticationAdapter;
}

namespace quorla::app {

// Without a user every request throws RPCFailure::authenticationRejected without a status, and
// the authentication service is not asked.
class LegacyMigrationIDTokenProvider final : public app_logic::IDTokenProvider {
public:
    LegacyMigrationIDTokenProvider(std::shared_ptr<app_logic::AuthenticationAdapter> authentication,
                                   std::optional<std::string> userID);

    [[nodiscard]] QCoro::Task<std::string> idToken(bool forceRefresh) override;

private:
    std::shared_ptr<app_logic::AuthenticationAdapter> authentication_;
    std::optional<std::string> userID_;
};

}  // namespace quorla::app
