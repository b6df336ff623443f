/*
 * Fills a local server's store with accounts, tasks and shared workspaces by serializing domain
 * objects and putting the bodies through a store writer. Functions taking a StoreWriter work
 * inside the caller's transaction, while those taking a ServerStore open their own. Seeding a
 * store file goes in steps: find the account with plain SQLite, open the store, obtain the
 * account's workspace and list, then write tasks in batches.
 */
#include "LocalServer/testing/ServerDocuments.h"

#include <cstdio>
#include <stdexcept>

#include <sqlite3.h>

#include "Domain/Task/Task.h"
#include "Domain/Workspace/MembershipLogic.h"
#include "Domain/Workspace/Workspace.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"

namespace quorla::local_server::testing {

// Tries to bootstrap first and reads back the existing workspace only when that made nothing, so
// calling it again for the same account is fine.
BootstrappedAccount bootstrapAccountOf(ServerStore& store, const std::string& uid) {
    std::optional<BootstrappedAccount> made;
    store.write([&](StoreWriter& writer) {
        if (!writer.accountExists(uid)) {
            writer.createAccount(uid, true);
        }
        made = bootstrapAccount(writer, uid, 2);
    });
    if (made) {
        return *made;
    }
    // Each step may find nothing: no user document, no `personalWorkspaceId`, or a value that is
    // not a string. `made` then stays empty and the throw below reports it.
    store.read([&](const StoreReader& reader) {
        const auto user = reader.document("users/" + uid);
        const auto* personal = user ? user->body.find("personalWorkspaceId") : nullptr;
        const auto* workspaceId = personal ? personal->getIf<std::string>() : nullptr;
        if (workspaceId == nullptr) {
            return;
        }
        // Ordering by name with a limit of one gives the same list on each call while the lists
        // stay the same, however many there are.
        reader.forEachDocument(
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
            " WHERE parent = ? AND collection = 'lists' ORDER BY name LIMIT 1",
            {local_db::SQLiteValue::text("workspaces/" + *workspaceId)},
            [&](StoredDocument&& list) {
                made = BootstrappedAccount{.workspaceId = *workspaceId,
                                           .listId = list.path.substr(list.path.rfind('/') + 1)};
            });
    });
    if (!made) {
        throw std::runtime_error("the account has no personal workspace with a list");
    }
    return *made;
}

StoredDocument writeTask(StoreWriter& writer, const std::string& workspaceId,
                         const std::string& listId, const std::string& taskId,
                         const std::string& title) {
    domain::Task task;
    task.createdByUserId = {"server"};
    task.id = {taskId};
    task.listId = {listId};
    // The key is built from the id, so tasks sort by id: "t00007" gets "at00007", which comes
    // before "at00008".
    task.orderKey = {"a" + taskId};
    task.title = {title};
    task.workspaceId = {workspaceId};
    // One stamp serves both time arguments below, so a task starts with equal times.
    const auto now = timestampOfMicroseconds(writer.stamp());
    const auto body = firestore::serializeTaskDocument(task, now, now, 1);
    const auto path = firestore::taskDocumentPath(task.workspaceId, task.id);
    // Both the body and the path are optional, and either one missing stops the write before
    // `put`.
    if (!body || !path) {
        throw std::runtime_error("the test task does not write");
    }
    return writer.put(*path, *body);
}

void writeTasks(ServerStore& store, const std::string& workspaceId, const std::string& listId,
                int count, int perTransaction) {
    // With a count of 1200 and 500 per transaction, this writes 0 to 499, 500 to 999 and 1000 to
    // 1199. `perTransaction` must be positive, since the loop advances by it.
    for (int first = 0; first < count; first += perTransaction) {
        store.write([&](StoreWriter& writer) {
            for (int index = first; index < std::min(count, first + perTransaction); ++index) {
                char id[16];
                // Zero padding keeps text order equal to number order up to index 99999: 42
                // becomes "t00042".
                std::snprintf(id, sizeof id, "t%05d", index);
                writeTask(writer, workspaceId, listId, id, std::string("Task ") + id);
            }
        });
    }
}

void writeSharedWorkspace(StoreWriter& writer, const std::string& workspaceId,
                          const std::vector<std::string>& members) {
    const auto now = timestampOfMicroseconds(writer.stamp());
    std::vector<domain::Membership> memberships;
    // The order of `members` decides the roles: index 0 becomes the owner and later entries plain
    // members, all with the same joining time.
    for (std::size_t index = 0; index < members.size(); ++index) {
        memberships.push_back(domain::MembershipLogic::createMembership(
            {.joinedAt = firestore::instantFromFirestoreTimestamp(now),
             .notificationSettings = std::nullopt,
             .profile = std::nullopt,
             .role = index == 0 ? domain::MembershipRole::owner : domain::MembershipRole::member,
             .userId = {members[index]},
             .workspaceId = {workspaceId}}));
    }
    const auto workspace = domain::makeWorkspace({workspaceId}, domain::WorkspaceKind::shared,
                                                 std::move(memberships), "Team", false);
    const auto body = firestore::serializeWorkspaceDocument({.workspace = workspace}, now, now);
    if (!body) {
        throw std::runtime_error("the test workspace does not write");
    }
    writer.put("workspaces/" + workspaceId, *body);
}

// Reads the file directly and read-only, so looking for the account neither creates a store nor
// changes one.
std::string soleAccountOf(const std::filesystem::path& store) {
    sqlite3* database = nullptr;
    std::string uid;
    if (sqlite3_open_v2(store.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT uid FROM accounts", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite owns this text only until the statement is finalized, so it is copied into
            // `uid` first.
            uid = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // Closing stands outside the branch because SQLite can hand back a handle even when opening
    // fails. It follows the finalize, since a connection with live statements refuses to close.
    sqlite3_close(database);
    if (uid.empty()) {
        throw std::runtime_error("the local server holds no account");
    }
    return uid;
}

void seedSoleAccountTasks(const std::filesystem::path& store, int count) {
    // This lookup closes its own connection before the store is opened below, and throws when
    // there is no account to seed.
    const std::string uid = soleAccountOf(store);
    const SystemServerClock clock;
    ServerStore server(store, clock, {});
    const auto account = bootstrapAccountOf(server, uid);
    writeTasks(server, account.workspaceId, account.listId, count);
}

}  // namespace quorla::local_server::testing
