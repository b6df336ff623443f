// The failure of a database call: SQLite's result code and its message.
#pragma once

#include <stdexcept>
#include <string>

namespace quorla::persistence {

// Thrown by every call of the access layer that SQLite refuses. `resultCode` is SQLite's primary
// result code (SQLITE_BUSY, SQLITE_CONSTRAINT ...), `message` its text for the failure.
class SqlDatabaseError : public std::runtime_error {
public:
    SqlDatabaseError(int resultCode, std::string message);

    [[nodiscard]] int resultCode() const noexcept { return resultCode_; }
    [[nodiscard]] const std::string& message() const noexcept { return message_; }

private:
    int resultCode_;
    std::string message_;
};

}  // namespace quorla::persistence
