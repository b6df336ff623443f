/*
 * Builds the what() text from code and message first, since the message is then moved into its
 * field.
 */
#include "Persistence/Access/SqlDatabaseError.h"

#include <utility>

namespace quorla::persistence {

SqlDatabaseError::SqlDatabaseError(int resultCode, std::string message)
    : std::runtime_error("SQLite error " + std::to_string(resultCode) + ": " + message),
      resultCode_(resultCode),
      message_(std::move(message)) {}

}  // namespace quorla::persistence
