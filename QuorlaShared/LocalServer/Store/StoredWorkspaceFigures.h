// The stored sum of each workspace's attachment bytes, kept beside its documents so that no call
// counts the workspace's tasks again: each write that adds or takes attachments moves it in its
// own transaction. Its table stands beside the tables of the schema's version, like the uploads: a
// file made by an earlier server gains it when opened, and an earlier server still opens a file
// that has it. Such a server keeps no sum, so the sums hold only while the change log's last
// sequence is the one this server's last write left; otherwise they are dropped when the file is
// opened. A workspace without a sum is counted once by the rules that publish its figures.
#pragma once

#include <cstdint>

namespace quorla::persistence {
class SqlConnection;
}

namespace quorla::local_server {

// Creates the table where it is missing and drops every sum when another server wrote since
// this one; inside the caller's transaction.
void ensureWorkspaceFigures(persistence::SqlConnection& sql);
// After a write of this server that changed documents, ending at `lastSequence`; inside its
// transaction.
void markWorkspaceFiguresCurrent(persistence::SqlConnection& sql, std::int64_t lastSequence);

}  // namespace quorla::local_server
