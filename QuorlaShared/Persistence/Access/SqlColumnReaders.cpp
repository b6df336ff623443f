#include "Persistence/Access/SqlColumnReaders.h"

#include <variant>

namespace quorla::persistence {
namespace {

using local_db::SQLiteNull;

template <class Payload>
const Payload& columnPayload(const SqlRow& row, std::string_view column) {
    if (const auto* payload = std::get_if<Payload>(&row.value(column).value)) {
        return *payload;
    }
    throw SqlRecordError::invalidColumn(std::string(column));
}

bool isNullColumn(const SqlRow& row, std::string_view column) {
    return std::holds_alternative<SQLiteNull>(row.value(column).value);
}

}  // namespace

std::string readTextColumn(const SqlRow& row, std::string_view column) {
    return columnPayload<std::string>(row, column);
}

std::optional<std::string> readOptionalTextColumn(const SqlRow& row, std::string_view column) {
    if (isNullColumn(row, column)) {
        return std::nullopt;
    }
    return readTextColumn(row, column);
}

std::int64_t readIntegerColumn(const SqlRow& row, std::string_view column) {
    return columnPayload<std::int64_t>(row, column);
}

std::optional<std::int64_t> readOptionalIntegerColumn(const SqlRow& row, std::string_view column) {
    if (isNullColumn(row, column)) {
        return std::nullopt;
    }
    return readIntegerColumn(row, column);
}

bool readFlagColumn(const SqlRow& row, std::string_view column) {
    const std::int64_t flag = readIntegerColumn(row, column);
    if (flag != 0 && flag != 1) {
        throw SqlRecordError::invalidColumn(std::string(column));
    }
    return flag == 1;
}

}  // namespace quorla::persistence
