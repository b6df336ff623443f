/*
 * Runs one tool call through admission, execution and settlement. The call method reads the
 * signed-in user, and admit checks that user's limits and books the call's mutations in the stored
 * quota record before the executor starts. When the executor returns, releaseUnused gives back the
 * mutations that were not committed. The record in the preferences is the state that overlapping
 * calls share, so it is read afresh for each booking and each release. Refusals and standard
 * exceptions come back as error results.
 */
#include "AppComposition/LocalMCP/LocalMCPCallGate.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "AppLogic/LocalMCP/Foundations/LocalMCPMutationQuota.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "Domain/Core/Json.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_composition {
namespace {

constexpr char kQuotaKeyPrefix[] = "localMCP.mutationQuota.";
constexpr char kAccountNotAvailable[] = "ACCOUNT_NOT_AVAILABLE";
constexpr char kOperationFailed[] = "LOCAL_MCP_OPERATION_FAILED";
constexpr char kPersistenceFailed[] = "LOCAL_MCP_QUOTA_PERSISTENCE_FAILED";
constexpr char kPersistenceFailedMessage[] = "Unable to persist Local MCP mutation usage.";
constexpr char kLimitExceeded[] = "Local MCP limit exceeded: ";

// A limit the gate cannot apply: unlimited or negative. Its description names the key.
class InvalidLimitError final : public std::runtime_error {
public:
    explicit InvalidLimitError(const char* key)
        : std::runtime_error(std::string("invalidLimit(\"") + key + "\")") {}
};

// Zero passes and stays a real limit; an absent or negative value throws. The exception's text,
// such as invalidLimit("MCP_PAGE_SIZE"), becomes the message of the error result that call
// returns.
std::int64_t validLimit(const std::optional<std::int64_t>& value, const char* key) {
    if (!value || *value < 0) {
        throw InvalidLimitError(key);
    }
    return *value;
}

std::string quotaKey(const std::string& user) {
    return kQuotaKeyPrefix + user;
}

// A missing entry is an empty record; one that does not read throws the JSON library's error and
// stays as it is.
app_logic::LocalMCPMutationQuota storedQuota(const LocalMCPQuotaPreferences& defaults,
                                             const std::string& key) {
    const auto bytes = defaults.data(key);
    if (!bytes) {
        return {};
    }
    return nlohmann::json::parse(*bytes).get<app_logic::LocalMCPMutationQuota>();
}

// Replaces the whole record under the key. Callers follow it with synchronize() and decide for
// themselves what a failed one means.
void storeQuota(LocalMCPQuotaPreferences& defaults, const std::string& key,
                const app_logic::LocalMCPMutationQuota& quota) {
    const nlohmann::json json = quota;
    defaults.setData(key, json.dump());
}

}  // namespace

// Outcome of admit: either a refusal, with the other fields left at their defaults, or the limits
// for the executor along with what was booked. Test the refusal first.
struct LocalMCPCallGate::Admission {
    // Set when the call is answered without running.
    std::optional<app_logic::LocalMCPToolResult> refusal;
    app_logic::LocalMCPToolLimits limits;
    std::int64_t count = 0;
    // Names the booking inside the quota record so that releaseUnused can give part of it back.
    // Empty for a call that counts no mutations, which therefore leaves the record untouched.
    std::optional<std::uint64_t> reservation;

    [[nodiscard]] static Admission refused(app_logic::LocalMCPToolResult result) {
        Admission admission;
        admission.refusal = std::move(result);
        return admission;
    }
};

LocalMCPCallGate::LocalMCPCallGate(std::shared_ptr<LocalMCPQuotaPreferences> defaults,
                                   UserID userID, LimitValues limitValues, Now now, Execute execute)
    : defaults_(std::move(defaults)),
      userID_(std::move(userID)),
      limitValues_(std::move(limitValues)),
      now_(std::move(now)),
      execute_(std::move(execute)) {}

QCoro::Task<std::optional<std::int64_t>> LocalMCPCallGate::responseByteLimit() const {
    const auto user = userID_();
    if (!user) {
        co_return std::nullopt;
    }
    const auto value = limitValues_(*user).responseBytes;
    // Zero makes the server refuse every call that expects an answer.
    co_return value&&* value >= 0 ? *value : 0;
}

LocalMCPCallGate::Admission LocalMCPCallGate::admit(const std::string& user,
                                                    const std::string& name,
                                                    const std::string& arguments) {
    const LocalMCPLimitValues values = limitValues_(user);
    // Checked before the count, so an invalid per-call limit fails read-only calls too.
    const std::int64_t perCall = validLimit(values.mutationsPerCall, kLocalMCPMutationsPerCallKey);
    const auto counted = app_logic::LocalMCPTools::mutationCount(name, arguments);
    // The count comes from the name and arguments alone, before anything runs. A call that cannot
    // be counted is refused with the counting error's code, and no quota is read or written.
    if (!counted) {
        return Admission::refused(app_logic::LocalMCPToolResult::error(counted.error().code()));
    }
    Admission admission;
    admission.count = *counted;
    if (admission.count >= 1) {
        // No suspension from the read to the write: two calls cannot interleave here.
        const std::string key = quotaKey(user);
        app_logic::LocalMCPMutationQuota quota = storedQuota(*defaults_, key);
        const std::int64_t now = now_();
        // The per-minute and per-day limits are validated here, inside the mutating branch, so an
        // invalid one does not stop a call that changes nothing.
        const app_logic::LocalMCPMutationQuota::Limits limits{
            .perCall = perCall,
            .perMinute = validLimit(values.mutationsPerMinute, kLocalMCPMutationsPerMinuteKey),
            .perDay = validLimit(values.mutationsPerDay, kLocalMCPMutationsPerDayKey)};
        const auto reserved = quota.reserve(admission.count, now, limits);
        // The quota is a local copy, so returning here leaves the stored record as it was. The raw
        // value of the error serves both as the result's code and as the end of its message.
        if (!reserved) {
            const std::string code(domain::toRawValue(reserved.error()));
            return Admission::refused(
                app_logic::LocalMCPToolResult::error(code, kLimitExceeded + code));
        }
        admission.reservation = *reserved;
        // Stored before the executor runs: another call admitted while this one is suspended reads
        // a record that already includes these units.
        storeQuota(*defaults_, key, quota);
        if (!defaults_->synchronize()) {
            // The stored record keeps the reservation.
            return Admission::refused(app_logic::LocalMCPToolResult::error(
                kPersistenceFailed, kPersistenceFailedMessage));
        }
    }
    // A reservation made above stays counted when these fail.
    admission.limits = {
        .pageSize = validLimit(values.pageSize, kLocalMCPPageSizeKey),
        .responseBytes = validLimit(values.responseBytes, kLocalMCPResponseBytesKey),
        .mutationsPerCall = perCall};
    return admission;
}

// Reads the record again instead of reusing the copy from admit. Other calls may have booked units
// while the executor ran, and writing the old copy back would erase them.
void LocalMCPCallGate::releaseUnused(const std::string& user, std::uint64_t reservation,
                                     std::int64_t unusedCount) {
    const std::string key = quotaKey(user);
    // Without this check storedQuota would supply an empty record, and a removed entry would be
    // written back.
    if (!defaults_->data(key)) {
        return;
    }
    app_logic::LocalMCPMutationQuota quota = storedQuota(*defaults_, key);
    quota.release(reservation, unusedCount);
    storeQuota(*defaults_, key, quota);
    // Units not given back only tighten the limit; the call's answer stands.
    static_cast<void>(defaults_->synchronize());
}

QCoro::Task<app_logic::LocalMCPToolResult> LocalMCPCallGate::call(
    std::string name, std::string arguments, runtime::CancellationToken token) {
    // Read once and kept for the whole call, so units are released on the record they were booked
    // on even if another user signs in during the run.
    const auto user = userID_();
    if (!user) {
        co_return app_logic::LocalMCPToolResult::error(kAccountNotAvailable);
    }
    std::optional<std::string> failure;
    try {
        Admission admission = admit(*user, name, arguments);
        // A refused call returns before the executor is started.
        if (admission.refusal) {
            co_return std::move(*admission.refusal);
        }
        auto running =
            execute_(std::move(name), std::move(arguments), admission.limits, std::move(token));
        app_logic::LocalMCPToolResult result = co_await std::move(running);
        // A call booked for 5 mutations that committed 3 gives back 2; one that committed all 5
        // skips the release. If the executor throws, this step is not reached and the whole
        // booking stays counted.
        if (admission.reservation && result.committedMutations < admission.count) {
            releaseUnused(*user, *admission.reservation,
                          admission.count - result.committedMutations);
        }
        co_return result;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    co_return app_logic::LocalMCPToolResult::error(kOperationFailed, failure);
}

}  // namespace quorla::app_composition
