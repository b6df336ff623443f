/*
 * Builds the error and its message from the column's name.
 */
#include "Persistence/Access/SqlRecordError.h"

#include <utility>

namespace quorla::persistence {

// The base is initialised first, so the message copies `column` before it is moved.
SqlRecordError::SqlRecordError(Case kind, std::string column)
    : std::runtime_error("invalid column \"" + column + "\""),
      kind_(kind),
      column_(std::move(column)) {}

SqlRecordError SqlRecordError::invalidColumn(std::string column) {
    return SqlRecordError(Case::invalidColumn, std::move(column));
}

}  // namespace quorla::persistence
