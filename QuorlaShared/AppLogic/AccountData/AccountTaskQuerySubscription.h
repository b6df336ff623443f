// A live task query of the open account (task search, due tasks) that re-reads on every change of
// the local data and reports each read as loading, ready or error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include <QCoro/QCoroTask>

#include "Domain/Task/Task.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"

namespace quorla::app_logic {

// What a subscription reports.
struct AccountTaskQueryState {
    struct Ready {
        std::vector<domain::Task> tasks;

        bool operator==(const Ready&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Error {
        bool operator==(const Error&) const = default;
    };

    std::variant<Ready, Loading, Error> value;

    // "READY", "LOADING" or "ERROR".
    [[nodiscard]] std::string_view status() const;

    bool operator==(const AccountTaskQueryState&) const = default;
};

// Main thread only; made by the account data controller. Reports `loading` before every read and
// then `ready` or `error` for the latest read only, while `current` answers true and until
// `unsubscribe()`. Its change handler and tasks hold it weakly: call `unsubscribe()` before
// letting it go, or the change registration stays.
class AccountTaskQuerySubscription
    : public std::enable_shared_from_this<AccountTaskQuerySubscription> {
public:
    using Query =
        local_db::ReactiveQuery<std::vector<domain::Task>, local_db::LocalRepositoryReadError>;
    using StateHandler = std::function<void(const AccountTaskQueryState&)>;

    // Subscribes to the query and schedules the first read.
    [[nodiscard]] static std::shared_ptr<AccountTaskQuerySubscription> live(
        Query query, std::function<bool()> current, StateHandler onStateChange);
    // Reports `error` at once and never again.
    [[nodiscard]] static std::shared_ptr<AccountTaskQuerySubscription> inert(
        StateHandler onStateChange);

    AccountTaskQuerySubscription(const AccountTaskQuerySubscription&) = delete;
    AccountTaskQuerySubscription& operator=(const AccountTaskQuerySubscription&) = delete;

    // Schedules one more read and returns at once.
    void retry();
    // No report follows; cancels the change registration.
    void unsubscribe();

private:
    AccountTaskQuerySubscription(std::optional<Query> query, std::function<bool()> current,
                                 StateHandler onStateChange);

    void beginObserving();
    static void scheduleLoad(const std::weak_ptr<AccountTaskQuerySubscription>& weak);
    static QCoro::Task<void> load(std::weak_ptr<AccountTaskQuerySubscription> weak);

    std::optional<Query> query_;
    std::function<bool()> current_;
    StateHandler onStateChange_;
    bool active_ = true;
    std::uint64_t generation_ = 0;
    std::optional<local_db::ReactiveQuerySubscription> subscription_;
};

}  // namespace quorla::app_logic
