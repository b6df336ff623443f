// Decoding the rows a statement returned, in order, stopping at the first row refused.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "Persistence/Access/SqlRow.h"

namespace quorla::persistence {

template <class Decode>
auto decodeEachRow(const std::vector<SqlRow>& rows, const Decode& decode) {
    std::vector<std::invoke_result_t<const Decode&, const SqlRow&>> records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        records.push_back(decode(row));
    }
    return records;
}

// None for no row.
template <class Decode>
auto decodeRowIfAny(const std::optional<SqlRow>& row, const Decode& decode)
    -> std::optional<std::invoke_result_t<const Decode&, const SqlRow&>> {
    if (!row) {
        return std::nullopt;
    }
    return decode(*row);
}

}  // namespace quorla::persistence
