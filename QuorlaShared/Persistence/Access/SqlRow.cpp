#include "Persistence/Access/SqlRow.h"

#include <algorithm>
#include <utility>

#include "Persistence/Access/SqlRecordError.h"

namespace quorla::persistence {

SqlRow::SqlRow(std::shared_ptr<const std::vector<std::string>> columnNames,
               std::vector<local_db::SQLiteValue> values)
    : columnNames_(std::move(columnNames)), values_(std::move(values)) {}

std::size_t SqlRow::position(std::string_view column) const {
    const auto& names = *columnNames_;
    const auto found = std::ranges::find(names, column);
    if (found == names.end()) {
        throw SqlRecordError::invalidColumn(std::string(column));
    }
    return static_cast<std::size_t>(found - names.begin());
}

const local_db::SQLiteValue& SqlRow::value(std::string_view column) const {
    return values_[position(column)];
}

}  // namespace quorla::persistence
