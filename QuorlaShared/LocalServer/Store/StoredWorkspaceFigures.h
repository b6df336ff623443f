// The stored sum of each workspace's attachment bytes, kept beside its documents so that no call
// counts the workspace's tasks again: each write that adds or takes attachments moves it in its
// own transaction. A workspace without one (a store of an earlier version) is counted once by the
// rules that publish its figures.
#pragma once

#include <string_view>

namespace quorla::local_server {

// The table of schema 4, made with a new file and by the migration from 3.
inline constexpr std::string_view kWorkspaceFiguresTable =
    "CREATE TABLE workspace_figures (workspace_id TEXT PRIMARY KEY NOT NULL,"
    " attachment_bytes INTEGER NOT NULL) WITHOUT ROWID";

}  // namespace quorla::local_server
