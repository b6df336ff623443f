/*
 * Keeps one row for each pair of local user and email, and turns rows into SignInUser values.
 * ensureSignInUserTable has to run before the reader and writer methods, because their queries
 * name the local_user column. Writing looks the pair up through the reader's signInUser, then
 * either renames the person in place or inserts a row with a new subject, so a subject outlives a
 * change of name.
 */
#include "LocalServer/Store/StoredSignInUsers.h"

#include <string>

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/ServerStore.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::local_server {
namespace {

using local_db::SQLiteValue;

// The key leads with local_user, so one local user's people lie together and already in email
// order. The subject is unique across local users: inserting one a second time fails.
constexpr std::string_view kSignInUsersTable =
    "CREATE TABLE sign_in_users (local_user INTEGER NOT NULL, email TEXT NOT NULL,"
    " name TEXT NOT NULL, subject TEXT NOT NULL UNIQUE, PRIMARY KEY (local_user, email))"
    " WITHOUT ROWID";

SignInUser signInUserOfRow(const persistence::SqlRow& row) {
    return {.email = persistence::readTextColumn(row, "email"),
            .name = persistence::readTextColumn(row, "name"),
            .subject = persistence::readTextColumn(row, "subject")};
}

bool keepsLocalUsers(persistence::SqlConnection& sql) {
    const auto row = sql.fetchOne(
        "SELECT COUNT(*) AS found FROM pragma_table_info('sign_in_users') WHERE name = "
        "'local_user'");
    return row && persistence::readIntegerColumn(*row, "found") > 0;
}

SQLiteValue localUserValue(std::uint32_t localUser) {
    return SQLiteValue::integer(static_cast<std::int64_t>(localUser));
}

}  // namespace

void ensureSignInUserTable(persistence::SqlConnection& sql, std::uint32_t earlierUser) {
    if (!sql.tableExists("sign_in_users")) {
        sql.execute(kSignInUsersTable);
        return;
    }
    if (keepsLocalUsers(sql)) {
        return;
    }
    // The subjects stay: the accounts linked to them are those people's.
    sql.execute("ALTER TABLE sign_in_users RENAME TO sign_in_users_of_one_user");
    // The rename has freed the name, so the new table can take it while the old rows wait under
    // the other name.
    sql.execute(kSignInUsersTable);
    sql.execute(
        "INSERT INTO sign_in_users (local_user, email, name, subject)"
        " SELECT ?, email, name, subject FROM sign_in_users_of_one_user",
        {localUserValue(earlierUser)});
    // Dropped last, since the copy above reads from it.
    sql.execute("DROP TABLE sign_in_users_of_one_user");
}

std::vector<SignInUser> StoreReader::signInUsers(std::uint32_t localUser) const {
    std::vector<SignInUser> users;
    sql_.forEachRow(
        "SELECT email, name, subject FROM sign_in_users WHERE local_user = ? ORDER BY email",
        {localUserValue(localUser)},
        [&](persistence::SqlRow&& row) { users.push_back(signInUserOfRow(row)); });
    return users;
}

// The email is compared byte for byte: "A@x" and "a@x" are two people here.
std::optional<SignInUser> StoreReader::signInUser(std::uint32_t localUser,
                                                  std::string_view email) const {
    const auto row = sql_.fetchOne(
        "SELECT email, name, subject FROM sign_in_users WHERE local_user = ? AND email = ?",
        {localUserValue(localUser), SQLiteValue::text(std::string(email))});
    if (!row) {
        return std::nullopt;
    }
    return signInUserOfRow(*row);
}

SignInUser StoreWriter::putSignInUser(std::uint32_t localUser, std::string_view email,
                                      std::string_view name) {
    auto user = signInUser(localUser, email);
    if (user) {
        user->name = std::string(name);
        sql_.execute("UPDATE sign_in_users SET name = ? WHERE local_user = ? AND email = ?",
                     {SQLiteValue::text(user->name), localUserValue(localUser),
                      SQLiteValue::text(user->email)});
        return *user;
    }
    // Random, so that no one can tell the address from the subject a token carries; each user's
    // person of one address is someone else to the identity.
    SignInUser created{.email = std::string(email),
                       .name = std::string(name),
                       .subject = lowerHex(randomBytes(16))};
    // The lookup found no such pair, so a plain INSERT is enough; a duplicate would break a
    // constraint instead of overwriting someone.
    sql_.execute("INSERT INTO sign_in_users (local_user, email, name, subject) VALUES (?, ?, ?, ?)",
                 {localUserValue(localUser), SQLiteValue::text(created.email),
                  SQLiteValue::text(created.name), SQLiteValue::text(created.subject)});
    return created;
}

}  // namespace quorla::local_server
