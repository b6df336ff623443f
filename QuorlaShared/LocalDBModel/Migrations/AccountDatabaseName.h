// The file name of an account's local database.
#pragma once

#include <string>
#include <string_view>

namespace quorla::local_db {

// "task-account-" + the lower-hex SHA-256 of the identifier's UTF-8 bytes + ".db", always 80
// characters. The identifier is taken exactly as given: no trimming, case folding or normalisation.
std::string createAccountDatabaseName(std::string_view userId);

}  // namespace quorla::local_db
