// The product-analytics port of the stores: one event reported at a time, synchronously.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// What a task operation did, and how an operation ended.
enum class ProductTaskAction { created, updated, completed, reopened, deleted };
enum class ProductOperationResult { succeeded, failed };
// Which way a synchronisation went.
enum class ProductSyncDirection { initial, pull, push };
// Where a reported error happened, and what kind of error it was.
enum class ProductErrorArea { sync, authentication };
enum class ProductErrorKind { network, permission, configuration, conflict, unavailable };
// The account's sign-in provider, and whether the account is anonymous or linked to it.
enum class ProductAuthenticationProvider { none, apple, google };
enum class ProductAuthenticationState { anonymous, linked };
// How the user came into a workspace, and which kind of workspace it is.
enum class ProductMembershipAction { created, joined };
enum class ProductWorkspaceType { personal, shared };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductTaskAction> {
    using enum quorla::app_logic::ProductTaskAction;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductTaskAction>>({
            {created, "CREATED"},
            {updated, "UPDATED"},
            {completed, "COMPLETED"},
            {reopened, "REOPENED"},
            {deleted, "DELETED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductOperationResult> {
    using enum quorla::app_logic::ProductOperationResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductOperationResult>>({
            {succeeded, "SUCCEEDED"},
            {failed, "FAILED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductSyncDirection> {
    using enum quorla::app_logic::ProductSyncDirection;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductSyncDirection>>({
            {initial, "INITIAL"},
            {pull, "PULL"},
            {push, "PUSH"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductErrorArea> {
    using enum quorla::app_logic::ProductErrorArea;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::ProductErrorArea>>({
        {sync, "SYNC"},
        {authentication, "AUTHENTICATION"},
    });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductErrorKind> {
    using enum quorla::app_logic::ProductErrorKind;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::ProductErrorKind>>({
        {network, "NETWORK"},
        {permission, "PERMISSION"},
        {configuration, "CONFIGURATION"},
        {conflict, "CONFLICT"},
        {unavailable, "UNAVAILABLE"},
    });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductAuthenticationProvider> {
    using enum quorla::app_logic::ProductAuthenticationProvider;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductAuthenticationProvider>>({
            {none, "NONE"},
            {apple, "APPLE"},
            {google, "GOOGLE"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductAuthenticationState> {
    using enum quorla::app_logic::ProductAuthenticationState;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductAuthenticationState>>({
            {anonymous, "ANONYMOUS"},
            {linked, "LINKED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductMembershipAction> {
    using enum quorla::app_logic::ProductMembershipAction;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductMembershipAction>>({
            {created, "CREATED"},
            {joined, "JOINED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductWorkspaceType> {
    using enum quorla::app_logic::ProductWorkspaceType;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductWorkspaceType>>({
            {personal, "PERSONAL"},
            {shared, "SHARED"},
        });
};

namespace quorla::app_logic {

// The events of the product; later features add their cases to the variant.
struct ProductEvent {
    struct SyncCompleted {
        ProductSyncDirection direction = ProductSyncDirection::pull;
        std::int64_t itemCount = 0;
        ProductOperationResult result = ProductOperationResult::succeeded;
        bool operator==(const SyncCompleted&) const = default;
    };
    struct ProductError {
        ProductErrorArea area = ProductErrorArea::sync;
        ProductErrorKind errorKind = ProductErrorKind::unavailable;
        bool operator==(const ProductError&) const = default;
    };
    struct AuthenticationStateChanged {
        ProductAuthenticationProvider provider = ProductAuthenticationProvider::none;
        ProductAuthenticationState state = ProductAuthenticationState::anonymous;
        bool operator==(const AuthenticationStateChanged&) const = default;
    };
    struct TaskOperationCompleted {
        ProductTaskAction action = ProductTaskAction::updated;
        ProductOperationResult result = ProductOperationResult::succeeded;
        bool operator==(const TaskOperationCompleted&) const = default;
    };
    struct WorkspaceMembershipChanged {
        ProductMembershipAction action = ProductMembershipAction::created;
        ProductWorkspaceType workspaceType = ProductWorkspaceType::shared;
        bool operator==(const WorkspaceMembershipChanged&) const = default;
    };

    std::variant<SyncCompleted, ProductError, AuthenticationStateChanged, TaskOperationCompleted,
                 WorkspaceMembershipChanged>
        value;

    bool operator==(const ProductEvent&) const = default;
};

// Reports one event; an implementation may drop it (no consent, no scope). Main thread only;
// never throws.
class ProductAnalyticsReporting {
public:
    virtual ~ProductAnalyticsReporting() = default;

    virtual void report(const ProductEvent& event) = 0;
};

}  // namespace quorla::app_logic
