// Outbox rows planted in the account database's outboxes for tests, whatever their values hold.
#pragma once

#include "LocalDBModel/Outbox/LocalOutboxRows.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence::testing {

// Inserts the row with every column bound as it is (a damaged payload or a sequence out of turn
// included).
void insertTaskOutboxRow(SqlConnection& connection, const local_db::LocalTaskOutboxRow& row);
void insertListOutboxRow(SqlConnection& connection, const local_db::LocalListOutboxRow& row);

}  // namespace quorla::persistence::testing
