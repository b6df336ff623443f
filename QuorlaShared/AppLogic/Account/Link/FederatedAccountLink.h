// The outcomes of linking an anonymous account to a federated provider and of switching to the
// provider's existing account, and the port the account-link controller drives.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/AccountErrorCodes.h"
#include "AppLogic/Account/Authentication/FederatedAuthProvider.h"
#include "Domain/Core/RawValue.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Why a link or a switch failed, as the authentication side reports it.
enum class FederatedAccountLinkFailureReason {
    network,
    reauthRequired,
    authenticationUnavailable,
    configuration,
    notAnonymous,
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::FederatedAccountLinkFailureReason> {
    using enum quorla::app_logic::FederatedAccountLinkFailureReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::FederatedAccountLinkFailureReason>>({
            {network, quorla::app_logic::kNetwork},
            {reauthRequired, quorla::rpc_contract::kReauthRequired},
            {authenticationUnavailable, quorla::app_logic::kAuthenticationUnavailable},
            {configuration, quorla::rpc_contract::kConfiguration},
            {notAnonymous, quorla::app_logic::kNotAnonymous},
        });
    static constexpr bool codedInJson = false;
};

namespace quorla::app_logic {

// The account signed in after a link or a switch.
struct FederatedAccountSession {
    std::string userID;

    bool operator==(const FederatedAccountSession&) const = default;
};

// How a link ended: linked to the same user, the identity already has an account (kept under
// `attemptID` for a switch), failed, or the user cancelled the provider's sheet.
struct FederatedAccountLinkResult {
    struct Linked {
        FederatedAccountSession session;
        bool operator==(const Linked&) const = default;
    };
    struct ExistingAccount {
        std::string attemptID;
        FederatedAuthProvider provider = FederatedAuthProvider::apple;
        bool operator==(const ExistingAccount&) const = default;
    };
    struct Failed {
        FederatedAccountLinkFailureReason reason = FederatedAccountLinkFailureReason::network;
        bool operator==(const Failed&) const = default;
    };
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };

    std::variant<Linked, ExistingAccount, Failed, Cancelled> value;

    // "LINKED", "EXISTING_ACCOUNT", "FAILED" or "CANCELLED".
    [[nodiscard]] std::string_view status() const;

    bool operator==(const FederatedAccountLinkResult&) const = default;
};

// How a switch to an existing account ended.
struct ExistingAccountSwitchResult {
    struct Switched {
        FederatedAccountSession session;
        bool operator==(const Switched&) const = default;
    };
    using Failed = FederatedAccountLinkResult::Failed;
    using Cancelled = FederatedAccountLinkResult::Cancelled;

    std::variant<Switched, Failed, Cancelled> value;

    // "SWITCHED", "FAILED" or "CANCELLED".
    [[nodiscard]] std::string_view status() const;

    bool operator==(const ExistingAccountSwitchResult&) const = default;
};

// Linking and switching as the account-link controller needs them; main thread only.
class FederatedAccountAuthPort {
public:
    virtual ~FederatedAccountAuthPort() = default;

    // Links the signed-in anonymous user to a credential of `provider`. May throw.
    [[nodiscard]] virtual QCoro::Task<FederatedAccountLinkResult> linkAnonymousAccount(
        FederatedAuthProvider provider, runtime::CallContext context) = 0;

    // Signs in to the existing account kept under `attemptID`. May throw.
    [[nodiscard]] virtual QCoro::Task<ExistingAccountSwitchResult> switchToExistingAccount(
        std::string attemptID, runtime::CallContext context) = 0;

    // Forgets the account kept under `attemptID`; an identifier not kept is ignored.
    virtual void discardPendingAccountSwitch(const std::string& attemptID) = 0;
};

}  // namespace quorla::app_logic
