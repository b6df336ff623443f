// The table of prepared uploads, added beside the tables of the schema's version: a file made by
// an earlier server gains it when opened, and an earlier server still opens a file that has it.
#pragma once

namespace quorla::persistence {
class SqlConnection;
}

namespace quorla::local_server {

// Creates the uploads table where it is missing; inside the caller's transaction.
void ensureUploadTables(persistence::SqlConnection& sql);

}  // namespace quorla::local_server
