// Documents a test has the server write, with the client's own writers, as the server's rules
// will: tasks, shared workspaces, bootstrapped accounts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "LocalServer/Rules/BootstrapAccount.h"
#include "LocalServer/Store/StoredDocument.h"

namespace quorla::local_server {
class ServerStore;
class StoreWriter;
}  // namespace quorla::local_server

namespace quorla::local_server::testing {

// The personal workspace and first list of `uid`: bootstrapped now in English, as BootstrapAccount
// does (with the account record when it has none), or read back when it was bootstrapped before.
BootstrappedAccount bootstrapAccountOf(ServerStore& store, const std::string& uid);

// An open task `taskId` titled `title` in list `listId`, stamped now; its stored document.
StoredDocument writeTask(StoreWriter& writer, const std::string& workspaceId,
                         const std::string& listId, const std::string& taskId,
                         const std::string& title);
// `count` tasks "t00000" ... in one transaction each `perTransaction`.
void writeTasks(ServerStore& store, const std::string& workspaceId, const std::string& listId,
                int count, int perTransaction = 500);

// The one account the store file `store` holds (the first run's); throws when it holds none.
std::string soleAccountOf(const std::filesystem::path& store);
// `count` tasks "t00000" ... written into the first list of the one account of the store file
// `store`, while no server has it open, as a later start of the app finds them.
void seedSoleAccountTasks(const std::filesystem::path& store, int count);

// A SHARED workspace named "Team" whose first member is its owner and the others members.
void writeSharedWorkspace(StoreWriter& writer, const std::string& workspaceId,
                          const std::vector<std::string>& members);

}  // namespace quorla::local_server::testing
