// The writes of one user-configuration transaction on the account database's writer.
#pragma once

#include <string>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncDriver.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence {

// Each requirement runs one statement with bound arguments on the connection of an open write
// transaction, which it neither begins nor ends, and throws the database failure unchanged. Raw
// documents and failures are stored with the kind "USER_CONFIG" whatever the record says.
class UserConfigDatabaseTransaction final : public local_db::LocalUserConfigSyncTransaction {
public:
    explicit UserConfigDatabaseTransaction(SqlConnection& db) : db_(db) {}

    void deleteSyncFailure(const std::string& documentPath) override;
    void deleteUserConfig(const domain::UserId& userId) override;
    void upsertSyncFailure(const local_db::LocalUserConfigFailureRecord& record) override;
    void upsertRawDocument(const local_db::LocalUserConfigRawDocumentRecord& record) override;
    void upsertUserConfig(const local_db::UserConfigProjectionRecord& row) override;

private:
    SqlConnection& db_;
};

}  // namespace quorla::persistence
