// The account state published to every store: the local task-list state and the failure of the
// last synchronisation, with the screen state derived from it.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "AppLogic/AccountData/AccountDataErrorCodes.h"
#include "AppLogic/InitialSync/InitialSyncErrorCodes.h"
#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"

namespace quorla::app_logic {

// Why the synchronisation of the account is failing.
enum class AccountDataSyncFailure { offline, failed };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AccountDataSyncFailure> {
    using enum quorla::app_logic::AccountDataSyncFailure;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AccountDataSyncFailure>>({
            {offline, quorla::app_logic::kOffline},
            {failed, quorla::app_logic::kFailed},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// The published state; none as failure while synchronisation is healthy or has not failed.
struct AccountDataState {
    local_db::LocalInitialTaskListState local = local_db::LocalInitialTaskListState::noAccount();
    std::optional<AccountDataSyncFailure> syncFailure;

    bool operator==(const AccountDataState&) const = default;
};

// What the application root shows for the account.
struct AccountDataScreenState {
    struct Error {
        AccountDataSyncFailure failure = AccountDataSyncFailure::failed;

        bool operator==(const Error&) const = default;
    };
    struct NoAccount {
        bool operator==(const NoAccount&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct NoWorkspaces {
        bool operator==(const NoWorkspaces&) const = default;
    };
    struct Ready {
        bool operator==(const Ready&) const = default;
    };

    std::variant<Error, NoAccount, Loading, NoWorkspaces, Ready> value;

    // "ERROR", "NO_ACCOUNT", "LOADING", "NO_WORKSPACES" or "READY".
    [[nodiscard]] std::string_view status() const;

    bool operator==(const AccountDataScreenState&) const = default;
};

// Why the tasks of a list could not be read: the store's read error, or the list is not the one
// the open account shows.
struct AccountListTasksReadError {
    struct Repository {
        local_db::LocalRepositoryReadError error = local_db::LocalRepositoryReadError::queryFailed;

        bool operator==(const Repository&) const = default;
    };
    struct AccountListNotAvailable {
        bool operator==(const AccountListNotAvailable&) const = default;
    };

    std::variant<Repository, AccountListNotAvailable> value;

    // The repository error's code, or "ACCOUNT_LIST_NOT_AVAILABLE".
    [[nodiscard]] std::string_view code() const;

    bool operator==(const AccountListTasksReadError&) const = default;
};

}  // namespace quorla::app_logic
