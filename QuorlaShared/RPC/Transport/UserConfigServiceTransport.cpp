/*
 * Turns one configuration update into a UserConfigUpdateResult, with update() as the entry and
 * updateCall as the coroutine that does the work. updateCall gathers errors of the token step, the
 * call and the answer into one exception pointer, and hands it to failWithNotice once it has left
 * the try block. Cancellation leaves by its own path, so it reaches neither the handler nor the
 * update callback. Whatever a call needs lives in its coroutine frame or in the shared Parts.
 */
#include "RPC/Transport/UserConfigServiceTransport.h"

#include <exception>
#include <utility>

#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "AppLogic/UserConfig/UserConfigRPCWire.h"
#include "RPC/Protocol/RPCClientError.h"
#include "RPC/Service/TaskAppServiceClient.h"
#include "RPC/Transport/IDTokenRequest.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::rpc {

// Each running call holds its own shared_ptr to this, so the client and the callbacks outlive a
// transport that is destroyed meanwhile. It is held as const and shared by all calls, so per-call
// state belongs in updateCall's locals.
struct UserConfigServiceTransport::Parts {
    std::shared_ptr<TaskAppServiceClient> client;
    std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider;
    MakeRPCNoticeHandler makeErrorHandler;
    OnClientUpdateRequired onUpdateRequired;
};

namespace {

using app_logic::RPCFailure;
using app_logic::UserConfigUpdateResult;
using UserConfigParts = UserConfigServiceTransport::Parts;

constexpr double kUserConfigTimeoutSeconds = 15;

// The failure path of a call that got as far as its handler: the notice by the policy, then the
// update requirement, if that is what the error means.
QCoro::Task<UserConfigUpdateResult> failWithNotice(const UserConfigParts& parts,
                                                   std::exception_ptr error,
                                                   const app_logic::RPCNoticeHandler& handler,
                                                   runtime::RPCErrorNotificationPolicy policy) {
    auto offering = offerNotice(&handler, errorNotice(error), policy);
    co_await std::move(offering);
    // Classified only after the notice has been awaited, so the update requirement is reported
    // second. For other reasons get_if gives null and the callback is not run.
    const auto failure = rpcFailure(error);
    if (const auto* update = std::get_if<RPCFailure::ClientUpdateRequired>(&failure.reason())) {
        auto reporting = parts.onUpdateRequired(
            {.minimumSupportedAppVersion = update->minimumSupportedAppVersion,
             .storeURL = update->storeURL});
        co_await std::move(reporting);
    }
    co_return UserConfigUpdateResult::failedWithNotice();
}

// The parameters are taken by value because the coroutine may suspend after update() has returned;
// references to that function's arguments would dangle by then.
QCoro::Task<UserConfigUpdateResult> updateCall(std::shared_ptr<const UserConfigParts> parts,
                                               firestore::UserConfig config,
                                               std::vector<std::string> updatedFields,
                                               runtime::CallContext context) {
    // Leaves before a handler is requested, so an update without changed fields causes neither a
    // notice nor a token request.
    if (updatedFields.empty()) {
        co_return UserConfigUpdateResult::failed();
    }
    auto makingHandler = parts->makeErrorHandler();
    const auto handler = co_await std::move(makingHandler);
    const auto policy = context.notificationPolicy;

    // The error is carried out of the try block in this pointer because co_await is not allowed
    // inside a catch handler, and the failure path has to await the notice.
    std::exception_ptr failed;
    std::optional<UnaryResponse<taskapp::v1::UpdateUserConfigResponse>> answer;
    try {
        // A token that cannot be obtained is classified as it is, not as a failed call.
        auto obtaining = requestIDToken(parts->idTokenProvider, false, context.cancellation);
        const auto token = co_await std::move(obtaining);
        // Checked before the token is looked at: a cancellation during the wait ends here, and is
        // not taken for an empty token, which would raise a notice.
        context.cancellation.throwIfCancelled();
        // Thrown inside the try block so that a missing token takes the same route as a failed
        // call, through catch (...) to failWithNotice, without sending a request.
        if (token.empty()) {
            throw RPCFailure(RPCFailure::AuthenticationRejected{});
        }
        auto calling = parts->client->updateUserConfig(
            app_logic::UserConfigRPCWire::request(config, updatedFields),
            {{"authorization", {"Bearer " + token}}}, context.cancellation);
        answer = co_await std::move(calling);
        // An answer that arrives after cancellation is dropped here, before its notices are
        // offered.
        context.cancellation.throwIfCancelled();
    } catch (const runtime::CancellationError&) {
        // This handler has to stay ahead of catch (...), which would otherwise treat a
        // cancellation as a failure with a notice.
        co_return UserConfigUpdateResult::failed();
    } catch (...) {
        failed = std::current_exception();
    }
    // Without an exception the try block ran to its end, so answer is set; it can still carry an
    // error instead of a response, which joins the same failure path.
    if (!failed && !answer->result) {
        failed = std::make_exception_ptr(std::move(answer->result.error()));
    }
    if (failed) {
        // failWithNotice takes parts and handler by reference. Both live in this frame, which
        // stays suspended until that coroutine has finished.
        auto failing = failWithNotice(*parts, failed, handler, policy);
        co_return co_await std::move(failing);
    }

    const auto& response = *answer->result;
    for (auto& notice : app_logic::RPCNoticeSelection::responseNotices(
             app_logic::serverErrorMessages(response), policy)) {
        auto offering = offerNotice(&handler, std::move(notice), policy);
        co_await std::move(offering);
    }
    // Tested after the loop, so a rejection's message has been offered before the caller sees the
    // result.
    if (response.has_rejected()) {
        co_return UserConfigUpdateResult::failedWithNotice();
    }
    co_return app_logic::UserConfigRPCWire::result(response, config.userId);
}

}  // namespace

UserConfigServiceTransport::UserConfigServiceTransport(
    std::string host, std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
    std::shared_ptr<const app_logic::ClientMetadataProviding> metadata, RPCHttpClient httpClient,
    MakeRPCNoticeHandler makeErrorHandler, OnClientUpdateRequired onUpdateRequired)
    : parts_(std::make_shared<const Parts>(
          Parts{.client = makeTaskAppServiceClient(std::move(host), std::move(metadata), httpClient,
                                                   kUserConfigTimeoutSeconds),
                .idTokenProvider = std::move(idTokenProvider),
                .makeErrorHandler = std::move(makeErrorHandler),
                .onUpdateRequired = std::move(onUpdateRequired)})) {}

// Not a coroutine itself: it passes a copy of parts_ along and leaves no reference to this object
// in the running call.
QCoro::Task<UserConfigUpdateResult> UserConfigServiceTransport::update(
    firestore::UserConfig config, std::vector<std::string> updatedFields,
    runtime::CallContext context) {
    return updateCall(parts_, std::move(config), std::move(updatedFields), std::move(context));
}

}  // namespace quorla::rpc
