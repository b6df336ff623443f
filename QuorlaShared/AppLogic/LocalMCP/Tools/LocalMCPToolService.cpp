/*
 * Builds the per-account tool service and turns the outcome of each call into a result, whether
 * the tool body returned or threw. `execute` creates a call object in its own coroutine frame,
 * awaits its `run`, and reads the committed count from that same object on both paths. A failure
 * is mapped to a code, and the count then shapes the message the client sees. The service must be
 * owned by a shared_ptr, since each call takes a share of it.
 */
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"

#include <exception>
#include <utility>

#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"

namespace quorla::app_logic {

namespace {

// A client that read only the code of a failure after saved changes would retry the whole call
// and repeat them, so the message says how many were saved.
std::string failureMessage(const std::string& code, std::int64_t committed) {
    if (committed == 0) {
        return code;
    }
    const std::string count = std::to_string(committed);
    // With the code "TASK_NOT_FOUND", a count of 1 gives "TASK_NOT_FOUND (1 change was already
    // saved)" and 3 gives "TASK_NOT_FOUND (3 changes were already saved)".
    return code + (committed == 1 ? " (1 change was already saved)"
                                  : " (" + count + " changes were already saved)");
}

}  // namespace

// The constructor is private, so `std::make_shared` cannot reach it and `new` is used here. Going
// through a shared_ptr is required: `shared_from_this` in `execute` throws on an object that none
// owns.
std::shared_ptr<LocalMCPToolService> LocalMCPToolService::create(
    domain::UserId userID, std::shared_ptr<const local_db::LocalInitialSyncStore> store,
    AccountActionBundle actions, Clock now, IdentifierSource generateID, std::string paginationKey,
    std::string defaultTimeZone, CurrentCheck isCurrent) {
    return std::shared_ptr<LocalMCPToolService>(
        new LocalMCPToolService(std::move(userID), std::move(store), std::move(actions),
                                std::move(now), std::move(generateID), std::move(paginationKey),
                                std::move(defaultTimeZone), std::move(isCurrent)));
}

LocalMCPToolService::LocalMCPToolService(
    domain::UserId userID, std::shared_ptr<const local_db::LocalInitialSyncStore> store,
    AccountActionBundle actions, Clock now, IdentifierSource generateID, std::string paginationKey,
    std::string defaultTimeZone, CurrentCheck isCurrent)
    : userID_(std::move(userID)),
      store_(std::move(store)),
      actions_(std::move(actions)),
      now_(std::move(now)),
      generateID_(std::move(generateID)),
      paginationKey_(std::move(paginationKey)),
      defaultTimeZone_(std::move(defaultTimeZone)),
      isCurrent_(std::move(isCurrent)) {}

QCoro::Task<LocalMCPToolResult> LocalMCPToolService::execute(
    std::string name, std::string arguments, LocalMCPToolLimits limits,
    runtime::CancellationToken cancellation) {
    // The call's state lives in this frame; the call holds the service until it ends.
    LocalMCPToolCall call(shared_from_this(), std::move(cancellation));
    // Declared outside the try, like `call`, so that the failure and the count of saved changes
    // are both still there once the handler has ended.
    std::exception_ptr failure;
    try {
        // The task runs on `call`, so it must not outlive it. As a local of the try block it is
        // destroyed before `call`, on success and on a throw alike.
        auto running = call.run(std::move(name), std::move(arguments), limits);
        std::string text = co_await std::move(running);
        co_return LocalMCPToolResult{.json = std::move(text),
                                     .isError = false,
                                     .committedMutations = call.committedMutations()};
    } catch (...) {
        failure = std::current_exception();
    }
    const std::string code = toolFailureCode(failure);
    LocalMCPToolResult result =
        LocalMCPToolResult::error(code, failureMessage(code, call.committedMutations()));
    // The count is set as a field as well as worded in the message, so a caller need not parse the
    // text.
    result.committedMutations = call.committedMutations();
    co_return result;
}

}  // namespace quorla::app_logic
