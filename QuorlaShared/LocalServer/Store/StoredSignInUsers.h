// The table of the people who signed in on the sign-in page, added beside the tables of the
// schema's version like the uploads: a file made by an earlier server gains it when opened.
#pragma once

namespace quorla::persistence {
class SqlConnection;
}

namespace quorla::local_server {

// Creates the sign-in users' table where it is missing; inside the caller's transaction.
void ensureSignInUserTable(persistence::SqlConnection& sql);

}  // namespace quorla::local_server
