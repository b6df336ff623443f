/*
 * The digest gives every identifier a name of equal length: 13 + 64 + 3 characters.
 */
#include "LocalDBModel/Migrations/AccountDatabaseName.h"

#include "LocalDBModel/Core/Sha256.h"

namespace quorla::local_db {

std::string createAccountDatabaseName(std::string_view userId) {
    return "task-account-" + sha256LowerHex(userId) + ".db";
}

}  // namespace quorla::local_db
