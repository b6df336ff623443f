#include "LocalServer/Store/StoredSignInUsers.h"

#include <string>

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/ServerStore.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::local_server {
namespace {

using local_db::SQLiteValue;

SignInUser signInUserOfRow(const persistence::SqlRow& row) {
    return {.email = persistence::readTextColumn(row, "email"),
            .name = persistence::readTextColumn(row, "name"),
            .subject = persistence::readTextColumn(row, "subject")};
}

}  // namespace

void ensureSignInUserTable(persistence::SqlConnection& sql) {
    sql.execute(
        "CREATE TABLE IF NOT EXISTS sign_in_users (email TEXT PRIMARY KEY NOT NULL,"
        " name TEXT NOT NULL, subject TEXT NOT NULL UNIQUE) WITHOUT ROWID");
}

std::vector<SignInUser> StoreReader::signInUsers() const {
    std::vector<SignInUser> users;
    sql_.forEachRow("SELECT email, name, subject FROM sign_in_users ORDER BY email", {},
                    [&](persistence::SqlRow&& row) { users.push_back(signInUserOfRow(row)); });
    return users;
}

std::optional<SignInUser> StoreReader::signInUser(std::string_view email) const {
    const auto row = sql_.fetchOne("SELECT email, name, subject FROM sign_in_users WHERE email = ?",
                                   {SQLiteValue::text(std::string(email))});
    if (!row) {
        return std::nullopt;
    }
    return signInUserOfRow(*row);
}

SignInUser StoreWriter::putSignInUser(std::string_view email, std::string_view name) {
    auto user = signInUser(email);
    if (user) {
        user->name = std::string(name);
        sql_.execute("UPDATE sign_in_users SET name = ? WHERE email = ?",
                     {SQLiteValue::text(user->name), SQLiteValue::text(user->email)});
        return *user;
    }
    // Random, so that no one can tell the address from the subject a token carries.
    SignInUser created{.email = std::string(email),
                       .name = std::string(name),
                       .subject = lowerHex(randomBytes(16))};
    sql_.execute("INSERT INTO sign_in_users (email, name, subject) VALUES (?, ?, ?)",
                 {SQLiteValue::text(created.email), SQLiteValue::text(created.name),
                  SQLiteValue::text(created.subject)});
    return created;
}

}  // namespace quorla::local_server
