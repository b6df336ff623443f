// The values of linking an anonymous account and switching to an existing one: what the screens
// show, the machine, its events and commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "AppLogic/Account/AccountErrorCodes.h"
#include "AppLogic/Account/Link/FederatedAccountLink.h"
#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "Domain/Core/RawValue.h"
#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::app_logic {

// Why linking failed, as the link state shows it: the cases of FederatedAccountLinkFailureReason.
enum class AccountLinkFailureReason {
    network,
    reauthRequired,
    authenticationUnavailable,
    configuration,
    notAnonymous,
};

// Whether a request fitted the state and was run.
enum class AccountLinkActionResult { started, ignored };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AccountLinkFailureReason> {
    using enum quorla::app_logic::AccountLinkFailureReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AccountLinkFailureReason>>({
            {network, quorla::app_logic::kNetwork},
            {reauthRequired, quorla::rpc_contract::kReauthRequired},
            {authenticationUnavailable, quorla::app_logic::kAuthenticationUnavailable},
            {configuration, quorla::rpc_contract::kConfiguration},
            {notAnonymous, quorla::app_logic::kNotAnonymous},
        });
    static constexpr bool codedInJson = false;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::AccountLinkActionResult> {
    using enum quorla::app_logic::AccountLinkActionResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AccountLinkActionResult>>({
            {started, "STARTED"},
            {ignored, "IGNORED"},
        });
    static constexpr bool codedInJson = false;
};

namespace quorla::app_logic {

// The case of the same name.
[[nodiscard]] AccountLinkFailureReason accountLinkFailureReason(
    FederatedAccountLinkFailureReason authenticationReason);

// What the link screens show.
struct AccountLinkState {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Linking {
        FederatedAuthProvider provider = FederatedAuthProvider::apple;
        bool operator==(const Linking&) const = default;
    };
    struct AwaitingAccountSwitchConfirmation {
        std::string attemptID;
        FederatedAuthProvider provider = FederatedAuthProvider::apple;
        bool operator==(const AwaitingAccountSwitchConfirmation&) const = default;
    };
    struct SwitchingAccount {
        FederatedAuthProvider provider = FederatedAuthProvider::apple;
        bool operator==(const SwitchingAccount&) const = default;
    };
    struct Ready {
        FederatedAccountSession session;
        bool operator==(const Ready&) const = default;
    };
    struct Failed {
        AccountLinkFailureReason reason = AccountLinkFailureReason::network;
        bool operator==(const Failed&) const = default;
    };

    std::variant<Idle, Linking, AwaitingAccountSwitchConfirmation, SwitchingAccount, Ready, Failed>
        value;

    // "IDLE", "LINKING", "AWAITING_ACCOUNT_SWITCH_CONFIRMATION", "SWITCHING_ACCOUNT", "READY" or
    // "FAILED".
    [[nodiscard]] std::string_view status() const;

    // True only while a switch that abandons the anonymous account's data waits for the user.
    [[nodiscard]] bool discardAnonymousData() const {
        return std::holds_alternative<AwaitingAccountSwitchConfirmation>(value);
    }

    bool operator==(const AccountLinkState&) const = default;
};

// The whole memory of linking. `generation` rises whenever an attempt starts or is abandoned, so
// the late outcome of an earlier attempt is recognised.
struct AccountLinkMachine {
    AccountLinkState state;
    bool active = true;
    std::int64_t generation = 0;

    bool operator==(const AccountLinkMachine&) const = default;
};

struct AccountLinkEvent {
    struct Link {
        FederatedAuthProvider provider = FederatedAuthProvider::apple;
        bool operator==(const Link&) const = default;
    };
    struct LinkCompleted {
        std::int64_t generation = 0;
        FederatedAccountLinkResult result;
        bool operator==(const LinkCompleted&) const = default;
    };
    struct LinkFailed {
        std::int64_t generation = 0;
        bool operator==(const LinkFailed&) const = default;
    };
    struct SwitchCompleted {
        std::int64_t generation = 0;
        std::string attemptID;
        ExistingAccountSwitchResult result;
        bool operator==(const SwitchCompleted&) const = default;
    };
    struct SwitchFailed {
        std::int64_t generation = 0;
        std::string attemptID;
        bool operator==(const SwitchFailed&) const = default;
    };
    struct AccountSwitchHandedOff {
        std::int64_t generation = 0;
        FederatedAccountSession session;
        bool operator==(const AccountSwitchHandedOff&) const = default;
    };
    struct AppActive {
        bool active = true;
        bool operator==(const AppActive&) const = default;
    };
    struct LifecyclePhaseChanged {
        AppLifecyclePhase phase = AppLifecyclePhase::active;
        bool operator==(const LifecyclePhaseChanged&) const = default;
    };
    struct ConfirmAccountSwitch {
        bool operator==(const ConfirmAccountSwitch&) const = default;
    };
    struct Cancel {
        bool operator==(const Cancel&) const = default;
    };

    std::variant<Link, LinkCompleted, LinkFailed, SwitchCompleted, SwitchFailed,
                 AccountSwitchHandedOff, AppActive, LifecyclePhaseChanged, ConfirmAccountSwitch,
                 Cancel>
        value;

    bool operator==(const AccountLinkEvent&) const = default;
};

// What the controller must do: link, switch (after telling its owner), hand the new account's
// session over, or forget a kept credential.
struct AccountLinkCommand {
    struct Link {
        FederatedAuthProvider provider = FederatedAuthProvider::apple;
        std::int64_t generation = 0;
        bool operator==(const Link&) const = default;
    };
    struct SwitchAccount {
        std::string attemptID;
        std::int64_t generation = 0;
        bool operator==(const SwitchAccount&) const = default;
    };
    struct HandoffAccount {
        FederatedAccountSession session;
        std::int64_t generation = 0;
        bool operator==(const HandoffAccount&) const = default;
    };
    struct DiscardAttempt {
        std::string attemptID;
        bool operator==(const DiscardAttempt&) const = default;
    };

    std::variant<Link, SwitchAccount, HandoffAccount, DiscardAttempt> value;

    bool operator==(const AccountLinkCommand&) const = default;
};

struct AccountLinkTransition {
    AccountLinkMachine machine;
    std::vector<AccountLinkCommand> commands;
    AccountLinkActionResult actionResult = AccountLinkActionResult::ignored;

    bool operator==(const AccountLinkTransition&) const = default;
};

}  // namespace quorla::app_logic
