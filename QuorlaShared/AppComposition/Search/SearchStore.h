// The model behind the task search screen: the search machine's state, its live query through
// the account data controller, and a restart whenever the signed-in user or the current
// workspace changes while the search runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QObject>

#include "AppLogic/TaskList/SearchModel.h"
#include "AppLogic/TaskList/TaskSearch.h"

namespace quorla::app_logic {
class AccountTaskQuerySubscription;
}

namespace quorla::app_composition {

class AccountDataStore;

// Main thread only. Every text typed while active starts a query at once; the results of an
// older query or context are dropped by their generation. `stateChanged` fires only on a change.
class SearchStore final : public QObject, public app_logic::SearchModel {
    Q_OBJECT

public:
    // `accountData` is the application's and outlives the store.
    explicit SearchStore(AccountDataStore* accountData, QObject* parent = nullptr);
    // Ends the running query.
    ~SearchStore() override;

    [[nodiscard]] const app_logic::TaskSearchState& state() const { return state_; }

    [[nodiscard]] const std::string& query() const override { return state_.query; }
    [[nodiscard]] const app_logic::TaskSearchResultState& result() const override {
        return state_.result;
    }
    [[nodiscard]] bool moreToShow() const override;
    void setQuery(std::string query) override;
    // Nothing while active; otherwise watches the account and starts the query.
    void start() override;
    // Ends the query and keeps the last result.
    void stop() override;
    // Queries again after an error; nothing otherwise.
    void retry() override;
    // Observes one page more, the results shown kept until it answers; nothing unless
    // `moreToShow`.
    void showMore() override;

Q_SIGNALS:
    void stateChanged();

private:
    // The account context a running search depends on.
    struct SearchAccountScope {
        enum class Kind { ready, noAccount, loading };
        Kind kind = Kind::loading;
        std::string userId{};
        std::string workspaceId{};

        bool operator==(const SearchAccountScope&) const = default;
    };

    void send(const app_logic::TaskSearchEvent& event);
    void observeAccountScope(std::uint64_t generation);
    [[nodiscard]] SearchAccountScope currentAccountScope() const;

    app_logic::TaskSearchState state_;
    AccountDataStore* accountData_;
    std::shared_ptr<app_logic::AccountTaskQuerySubscription> subscription_;
    std::uint64_t contextGeneration_ = 0;
};

}  // namespace quorla::app_composition
