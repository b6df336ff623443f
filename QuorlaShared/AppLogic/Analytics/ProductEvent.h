// The closed set of product events and the enumerations of their parameters; each parameter
// value is sent as its raw value.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// How onboarding ended.
enum class ProductOnboardingResult { completed, skipped };
// The account's sign-in provider, and whether the account is anonymous or linked to it.
enum class ProductAuthenticationProvider { none, apple, google };
// The state is a parameter separate from the provider, so an account without a provider is
// reported as none together with anonymous, the defaults of AuthenticationStateChanged.
enum class ProductAuthenticationState { anonymous, linked };
// How the user came into a workspace, and which kind of workspace it is.
enum class ProductMembershipAction { created, joined };
enum class ProductWorkspaceType { personal, shared };
// What a task operation did, and how an operation ended.
enum class ProductTaskAction { created, updated, completed, reopened, deleted };
// Has no case for a cancelled operation; ProductFlowResult below adds one. The cases the two share
// have the same raw texts, so success is SUCCEEDED in either.
enum class ProductOperationResult { succeeded, failed };
// Which way a synchronisation went.
enum class ProductSyncDirection { initial, pull, push };
// What was done with an attachment, of which kind it was, and how the flow ended.
// `delete_`: the case "DELETE", named with "_" because delete is a C++ keyword.
enum class ProductAttachmentAction { upload, view, delete_ };
// other stands for an attachment that is neither an image nor a PDF, so an attachment event can
// always name a kind.
enum class ProductAttachmentMediaType { image, pdf, other };
enum class ProductFlowResult { succeeded, cancelled, failed };
// What happened with a notification, and how it ended.
enum class ProductNotificationAction { permissionPrompted, received, opened };
// Holds two sorts of outcome: allowed and denied read as answers to a permission prompt, succeeded
// and failed as the end of an operation. The types do not tie a result to an action, so whoever
// builds the event must choose a matching pair.
enum class ProductNotificationResult { allowed, denied, succeeded, failed };
// Where a reported error happened, and what kind of error it was.
enum class ProductErrorArea {
    onboarding,
    authentication,
    workspace,
    task,
    sync,
    attachment,
    notification
};
// Independent of the area, so the 7 areas and 5 kinds give 35 combinations without a case for
// each.
enum class ProductErrorKind { network, permission, configuration, conflict, unavailable };

}  // namespace quorla::app_logic

// The specialisations stand at global scope, between two blocks of quorla::app_logic, because a
// template of quorla::domain cannot be specialised from inside an unrelated namespace. Each must
// also be visible before the first use that would instantiate the template for its enum, so it
// belongs in the header that declares the enum.
template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductOnboardingResult> {
    using enum quorla::app_logic::ProductOnboardingResult;
    // The using enum above lets the rows name bare enumerators. std::to_array takes its length
    // from the rows, so a new case needs a row here but no count. A static constexpr member is
    // implicitly inline, so several translation units may include the header.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductOnboardingResult>>({
            {completed, "COMPLETED"},
            {skipped, "SKIPPED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductAuthenticationProvider> {
    using enum quorla::app_logic::ProductAuthenticationProvider;
    // NONE is a text of its own, so a missing provider has a value to send like the other two.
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

// created is also a case of ProductTaskAction; names brought in by using enum stay inside their
// struct, so the two do not clash.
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

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductTaskAction> {
    using enum quorla::app_logic::ProductTaskAction;
    // CREATED and COMPLETED also appear in the tables of ProductMembershipAction and
    // ProductOnboardingResult, so a raw text identifies a case only together with its enum.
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
struct quorla::domain::RawValues<quorla::app_logic::ProductAttachmentAction> {
    using enum quorla::app_logic::ProductAttachmentAction;
    // The text is written out, not derived from the enumerator, so the underscore of delete_ does
    // not reach the raw value.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductAttachmentAction>>({
            {upload, "UPLOAD"},
            {view, "VIEW"},
            {delete_, "DELETE"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductAttachmentMediaType> {
    using enum quorla::app_logic::ProductAttachmentMediaType;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductAttachmentMediaType>>({
            {image, "IMAGE"},
            {pdf, "PDF"},
            {other, "OTHER"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductFlowResult> {
    using enum quorla::app_logic::ProductFlowResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductFlowResult>>({
            {succeeded, "SUCCEEDED"},
            {cancelled, "CANCELLED"},
            {failed, "FAILED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductNotificationAction> {
    using enum quorla::app_logic::ProductNotificationAction;
    // PERMISSION_PROMPTED separates its words with an underscore, so upper-casing the enumerator
    // would not give the raw text.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductNotificationAction>>({
            {permissionPrompted, "PERMISSION_PROMPTED"},
            {received, "RECEIVED"},
            {opened, "OPENED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductNotificationResult> {
    using enum quorla::app_logic::ProductNotificationResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductNotificationResult>>({
            {allowed, "ALLOWED"},
            {denied, "DENIED"},
            {succeeded, "SUCCEEDED"},
            {failed, "FAILED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductErrorArea> {
    using enum quorla::app_logic::ProductErrorArea;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::ProductErrorArea>>({
        {onboarding, "ONBOARDING"},
        {authentication, "AUTHENTICATION"},
        {workspace, "WORKSPACE"},
        {task, "TASK"},
        {sync, "SYNC"},
        {attachment, "ATTACHMENT"},
        {notification, "NOTIFICATION"},
    });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductErrorKind> {
    using enum quorla::app_logic::ProductErrorKind;
    // Renaming an enumerator leaves its raw text alone, whereas editing a text here changes the
    // value that is sent.
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::ProductErrorKind>>({
        {network, "NETWORK"},
        {permission, "PERMISSION"},
        {configuration, "CONFIGURATION"},
        {conflict, "CONFLICT"},
        {unavailable, "UNAVAILABLE"},
    });
};
namespace quorla::app_logic {

// One product event, a case per event of the catalogue in its order.
struct ProductEvent {
    // Like the other events, an aggregate whose fields have defaults, so a caller need set only
    // what differs: TaskOperationCompleted{.result = ProductOperationResult::failed} describes a
    // failed update. The comparison in each event is required by the one of ProductEvent.
    struct OnboardingCompleted {
        ProductOnboardingResult result = ProductOnboardingResult::completed;
        bool operator==(const OnboardingCompleted&) const = default;
    };
    struct AuthenticationStateChanged {
        ProductAuthenticationProvider provider = ProductAuthenticationProvider::none;
        ProductAuthenticationState state = ProductAuthenticationState::anonymous;
        bool operator==(const AuthenticationStateChanged&) const = default;
    };
    struct WorkspaceMembershipChanged {
        ProductMembershipAction action = ProductMembershipAction::created;
        ProductWorkspaceType workspaceType = ProductWorkspaceType::shared;
        bool operator==(const WorkspaceMembershipChanged&) const = default;
    };
    struct TaskOperationCompleted {
        ProductTaskAction action = ProductTaskAction::updated;
        ProductOperationResult result = ProductOperationResult::succeeded;
        bool operator==(const TaskOperationCompleted&) const = default;
    };
    struct SyncCompleted {
        ProductSyncDirection direction = ProductSyncDirection::pull;
        // The one number among the event parameters, the others being enumerations. Its type is
        // the integer alternative of ProductAnalyticsValue, so no conversion can narrow it.
        std::int64_t itemCount = 0;
        ProductOperationResult result = ProductOperationResult::succeeded;
        bool operator==(const SyncCompleted&) const = default;
    };
    struct AttachmentOperationCompleted {
        ProductAttachmentAction action = ProductAttachmentAction::upload;
        ProductAttachmentMediaType mediaType = ProductAttachmentMediaType::image;
        ProductFlowResult result = ProductFlowResult::succeeded;
        bool operator==(const AttachmentOperationCompleted&) const = default;
    };
    struct NotificationInteraction {
        ProductNotificationAction action = ProductNotificationAction::opened;
        ProductNotificationResult result = ProductNotificationResult::succeeded;
        bool operator==(const NotificationInteraction&) const = default;
    };
    // Carries an area and a kind but no field for a message, so an error's own text cannot travel
    // with the event.
    struct ProductError {
        ProductErrorArea area = ProductErrorArea::sync;
        ProductErrorKind errorKind = ProductErrorKind::unavailable;
        bool operator==(const ProductError&) const = default;
    };

    // The first alternative decides what a default-constructed ProductEvent holds:
    // OnboardingCompleted with the result completed, not an empty state. Inserting an alternative
    // before the end shifts the index() of those after it. A std::visit whose visitor has no
    // catch-all stops compiling until it handles a newly added event.
    std::variant<OnboardingCompleted, AuthenticationStateChanged, WorkspaceMembershipChanged,
                 TaskOperationCompleted, SyncCompleted, AttachmentOperationCompleted,
                 NotificationInteraction, ProductError>
        value;

    // Variants compare the alternative held first, so events of different types are unequal even
    // when their fields look alike. Within one type every field counts: two SyncCompleted events
    // that differ only in an itemCount of 3 and 4 are unequal.
    bool operator==(const ProductEvent&) const = default;
};

}  // namespace quorla::app_logic
