#include "Persistence/Rows/SqlTableKeys.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <variant>

namespace quorla::persistence {
namespace {

std::string describeValue(const local_db::SQLiteValue& value) {
    return std::visit(
        []<class Payload>(const Payload& payload) -> std::string {
            if constexpr (std::is_same_v<Payload, std::int64_t>) {
                return std::to_string(payload);
            } else if constexpr (std::is_same_v<Payload, double>) {
                char text[32];
                std::snprintf(text, sizeof text, "%.17g", payload);
                return text;
            } else if constexpr (std::is_same_v<Payload, std::string>) {
                return "'" + payload + "'";
            } else if constexpr (std::is_same_v<Payload, local_db::SQLiteBlob>) {
                static constexpr char kDigits[] = "0123456789abcdef";
                std::string text = "x'";
                for (const auto byte : payload) {
                    text += kDigits[byte >> 4];
                    text += kDigits[byte & 0x0f];
                }
                return text + "'";
            } else {
                return "NULL";
            }
        },
        value.value);
}

}  // namespace

std::string describeRowKey(const SqlRow& row, const SqlTableKey& key) {
    std::string text;
    for (const std::string_view column : key.columns) {
        if (!text.empty()) {
            text += ", ";
        }
        text.append(column).append(" ");
        const auto& names = row.columnNames();
        const auto found = std::ranges::find(names, column);
        text += found == names.end()
                    ? std::string("?")
                    : describeValue(row.values()[static_cast<std::size_t>(found - names.begin())]);
    }
    return text;
}

}  // namespace quorla::persistence
