// An account that the widget and the watch may write to: user "u-1" with access to workspace
// "w-1", its only member, which holds list "l-1"; with counters of the driver's callbacks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Domain/List/List.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Access/SQLiteValue.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "Maintenance/MaintenanceFixture.h"

namespace quorla::persistence::testing {

class WidgetAccountFixture : public MaintenanceFixture {
protected:
    // A shared workspace whose one member, the owner, is `memberId`.
    static domain::Workspace workspaceWith(const std::string& id, const std::string& memberId);
    // List "l-1" of workspace "w-1", named "Inbox".
    static domain::List inbox();

    // The users row (personal workspace "w-1"), the access row, the workspace with its membership
    // and the list.
    void storeAccount();
    // The first value of the first row `sql` selects, NULL without a row.
    local_db::SQLiteValue scalar(const std::string& sql);
    // Every task outbox row in sequence order, decoded (a row the decoder refuses fails the test).
    std::vector<local_db::DecodedTaskOutboxRow> readOutbox();

    // The `Error` that `call` throws, none when it returns.
    template <class Error, class Call>
    static std::optional<Error> thrownBy(const Call& call) {
        try {
            call();
        } catch (const Error& error) {
            return error;
        }
        return std::nullopt;
    }

    int notifications = 0;
    int commentNotifications = 0;
    local_db::ReactiveQuerySubscription subscription =
        driver.subscribe([this] { ++notifications; });
    local_db::ReactiveQuerySubscription commentSubscription = driver.subscribeTaskCommentCounts(
        domain::WorkspaceId{"w-1"}, [this] { ++commentNotifications; });
};

}  // namespace quorla::persistence::testing
