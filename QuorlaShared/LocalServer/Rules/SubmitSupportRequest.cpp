/*
 * Checks a support request and keeps it as one JSON file per user and operation id. The checks
 * that need no store come first, and each ends in a rejection with a reason and a text. A request
 * that passes is reduced to a fingerprint, which the write body compares with the operation
 * recorded under the same id to tell a resend from a conflict. For a new id the file is written
 * before the operation is recorded, and that order must stay: a recorded operation is answered as
 * submitted without looking for the file.
 */
#include "LocalServer/Rules/SubmitSupportRequest.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "AppLogic/Support/SupportRequestLimits.h"
#include "AppLogic/Support/SupportRequestValidation.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/Support/SupportCatalog.h"
#include "L10n/Runtime/AppLocale.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Store/PrivateFiles.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Wire/MessageEncoding.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using app_logic::SupportRequestValidationError;

// Kept with the operation in place of an answer: a resend matches it when its draft is the same.
constexpr std::string_view kSupportOperationKind = "support";
// Client ids are UUIDs; anything much longer is not one of theirs.
constexpr std::size_t kMaxOperationIdBytes = 128;

v1::SubmitSupportRequestResponse rejection(v1::SupportRequestRejectionReason reason,
                                           std::string message) {
    v1::SubmitSupportRequestResponse response;
    response.mutable_rejected()->set_reason(reason);
    response.mutable_rejected()->set_message(std::move(message));
    return response;
}

// Turns the validator's field and reason into the wire reason and a text. Message and address
// problems use the support form's own wording in the caller's language.
v1::SubmitSupportRequestResponse refusalOf(const SupportRequestValidationError& error,
                                           const app_logic::SupportRequestDraft& draft,
                                           l10n::AppLocale locale) {
    namespace texts = l10n::Support;
    using Field = SupportRequestValidationError::Field;
    switch (error.field) {
        case Field::message:
            // The field alone does not tell a blank message from an overlong one, so the draft is
            // looked at again. A message of three spaces trims to nothing and gets
            // messageRequired; one with text left can only have failed on length and gets
            // messageTooLong with the limit.
            if (app_logic::SupportRequestValidation::trim(draft.message).empty()) {
                return rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_INVALID_MESSAGE,
                                 texts::messageRequired(locale));
            }
            return rejection(
                v1::SUPPORT_REQUEST_REJECTION_REASON_INVALID_MESSAGE,
                texts::messageTooLong(locale,
                                      static_cast<std::int64_t>(
                                          app_logic::SupportRequestLimits::messageMaxCharacters),
                                      std::nullopt));
        case Field::replyToEmail:
            if (error.reason == SupportRequestValidationError::Reason::emailRequired) {
                return rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_REPLY_TO_EMAIL_REQUIRED,
                                 texts::emailRequired(locale));
            }
            return rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_INVALID_REPLY_TO_EMAIL,
                             texts::emailInvalid(locale));
        // Leaves the switch for the return below it, which also ends the function for a field
        // value the switch does not list. Its text is fixed English, not taken from the catalog.
        case Field::contextReference:
            break;
    }
    return rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_INVALID_CONTEXT_REFERENCE,
                     "The request's context reference is not one the app sends.");
}

// The draft as the support form holds it; none for a kind or source the client never sends.
std::optional<app_logic::SupportRequestDraft> draftOf(const v1::SubmitSupportRequestRequest& r) {
    using app_logic::SupportRequestKind;
    using app_logic::SupportRequestSource;
    app_logic::SupportRequestDraft draft;
    switch (r.kind()) {
        case v1::SUPPORT_REQUEST_KIND_FEEDBACK:
            draft.kind = SupportRequestKind::feedback;
            break;
        case v1::SUPPORT_REQUEST_KIND_PROBLEM:
            draft.kind = SupportRequestKind::problem;
            break;
        // Whatever is neither feedback nor a problem ends here, so a new kind must be added to
        // this switch before the server takes it. The source switch below works the same way.
        default:
            return std::nullopt;
    }
    switch (r.source()) {
        case v1::SUPPORT_REQUEST_SOURCE_BOOTSTRAP_ERROR:
            draft.source = SupportRequestSource::bootstrapError;
            break;
        case v1::SUPPORT_REQUEST_SOURCE_LEGACY_MIGRATION:
            draft.source = SupportRequestSource::legacyMigration;
            break;
        case v1::SUPPORT_REQUEST_SOURCE_SETTINGS:
            draft.source = SupportRequestSource::settings;
            break;
        case v1::SUPPORT_REQUEST_SOURCE_TASK_LIST_ERROR:
            draft.source = SupportRequestSource::taskListError;
            break;
        default:
            return std::nullopt;
    }
    draft.message = r.message();
    // Copied only when present, so validation can tell an address that was not given from one
    // given as empty text.
    if (r.has_reply_to_email()) {
        draft.replyToEmail = r.reply_to_email();
    }
    if (r.has_context_reference()) {
        draft.contextReference = r.context_reference();
    }
    return draft;
}

// What a resend must repeat: everything but the diagnostics, which the client makes anew.
std::string draftFingerprint(const v1::SubmitSupportRequestRequest& request) {
    // Works on a copy: the request itself must keep its diagnostics, because supportFileText
    // writes them to the file.
    auto draft = request;
    draft.clear_diagnostics();
    // Fields this build does not know would otherwise be encoded too and could make two equal
    // drafts differ.
    draft.DiscardUnknownFields();
    return encodeDeterministically(draft);
}

// Builds the file's text: who sent the request, when it was received, and the whole request with
// its diagnostics.
std::string supportFileText(const RuleCall& call, const v1::SubmitSupportRequestRequest& request,
                            std::int64_t receivedAtMicroseconds) {
    std::string requestJson;
    google::protobuf::util::JsonPrintOptions options;
    // Keeps the names as the proto spells them, such as reply_to_email, where the default would
    // print replyToEmail.
    options.preserve_proto_field_names = true;
    // Throwing here keeps a half-made request out of the folder: the text is built before the file
    // is written, so neither file nor operation comes of it.
    if (!google::protobuf::util::MessageToJsonString(request, &requestJson, options).ok()) {
        throw std::runtime_error("the support request does not convert to JSON");
    }
    // The converted request is parsed again so that it nests as an object and not as one long
    // quoted string; the ordered type keeps the keys in the order given.
    nlohmann::ordered_json text = {
        {"userId", call.uid},
        {"receivedAtMicroseconds", receivedAtMicroseconds},
        {"request", nlohmann::ordered_json::parse(requestJson)},
    };
    return text.dump(2) + "\n";
}

}  // namespace

v1::SubmitSupportRequestResponse submitSupportRequestCall(
    const RuleCall& call, const v1::SubmitSupportRequestRequest& request) {
    // A language the app has no locale for falls back to English, so a refusal always has a text.
    const auto locale = domain::fromRawValue<l10n::AppLocale>(call.metadata.appLanguage())
                            .value_or(l10n::AppLocale::en);
    if (!call.settings.acceptsSupportRequests) {
        return rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_DELIVERY_UNAVAILABLE,
                         "This server does not deliver support requests. Please email " +
                             call.settings.supportEmail + ".");
    }
    const auto& operationId = request.operation_id();
    // The limit counts bytes and is inclusive: 128 are accepted, 129 refused. An empty id is
    // refused because all such requests of one user would share a single operation and file.
    if (operationId.empty() || operationId.size() > kMaxOperationIdBytes) {
        return rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_INVALID_OPERATION_ID,
                         "The request carries no operation id the app makes.");
    }
    const auto draft = draftOf(request);
    if (!draft) {
        return rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_INVALID_SOURCE,
                         "The request names no kind or source the app sends.");
    }
    if (const auto valid = app_logic::SupportRequestValidation::validate(*draft); !valid) {
        return refusalOf(valid.error(), *draft, locale);
    }

    const auto fingerprint = draftFingerprint(request);
    // Named after the user and operation, never after the client's text, so a resend whose
    // transaction was lost after its file was written replaces that file.
    const auto file =
        call.settings.dataFolder / "support" / (sha256Hex(call.uid + '\n' + operationId) + ".json");
    v1::SubmitSupportRequestResponse response;
    call.store.write([&](StoreWriter& writer) {
        // Operations are looked up by user and id, so two users may use the same id. Suppose "It
        // crashes" is recorded: sending it again with fresh diagnostics gives the same fingerprint
        // and `submitted`, with no second file. Changing the text under that id gives a conflict,
        // as does an id already recorded for another kind of call.
        if (const auto kept = writer.operation(call.uid, operationId)) {
            if (kept->kind == kSupportOperationKind && kept->result == fingerprint) {
                response.mutable_submitted();
            } else {
                response = rejection(v1::SUPPORT_REQUEST_REJECTION_REASON_IDEMPOTENCY_CONFLICT,
                                     "This operation id was used for another request.");
            }
            return;
        }
        ensurePrivateFolder(file.parent_path());
        writePrivateFileAtomically(file, supportFileText(call, request, writer.stamp()));
        // Stores exactly what the comparison above reads back, the kind and the fingerprint. It is
        // reached only when the file write did not throw.
        writer.recordOperation(call.uid, operationId, kSupportOperationKind, fingerprint);
        response.mutable_submitted();
    });
    return response;
}

}  // namespace quorla::local_server
