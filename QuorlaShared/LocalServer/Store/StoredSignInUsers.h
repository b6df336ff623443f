// The table of the people who signed in on the sign-in page, added beside the tables of the
// schema's version like the uploads: a file made by an earlier server gains it when opened.
#pragma once

#include <cstdint>

namespace quorla::persistence {
class SqlConnection;
}

namespace quorla::local_server {

// Creates the sign-in users' table where it is missing; inside the caller's transaction. The people
// are kept by the user of the computer who signed them in. A table of an earlier server, whose
// page served only the user who ran it, is brought to that form with every person given to
// `earlierUser`.
void ensureSignInUserTable(persistence::SqlConnection& sql, std::uint32_t earlierUser);

}  // namespace quorla::local_server
