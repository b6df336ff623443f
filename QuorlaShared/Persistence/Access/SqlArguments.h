// Statement arguments made from the values the account database stores.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Core/RawValue.h"
#include "Domain/Text/CanonicalText.h"
#include "LocalDBModel/Access/SQLiteValue.h"

namespace quorla::persistence {

inline local_db::SQLiteValue boundText(std::string text) {
    return local_db::SQLiteValue::text(std::move(text));
}
inline local_db::SQLiteValue boundText(const domain::CanonicalText& text) {
    return local_db::SQLiteValue::text(text.value);
}
// NULL for none.
template <class Text>
local_db::SQLiteValue boundOptionalText(const std::optional<Text>& text) {
    return text ? boundText(*text) : local_db::SQLiteValue::null();
}
inline local_db::SQLiteValue boundInteger(std::int64_t number) {
    return local_db::SQLiteValue::integer(number);
}
// NULL for none.
inline local_db::SQLiteValue boundOptionalInteger(const std::optional<std::int64_t>& number) {
    return number ? local_db::SQLiteValue::integer(*number) : local_db::SQLiteValue::null();
}
// 1 for true, 0 for false.
inline local_db::SQLiteValue boundFlag(bool flag) {
    return local_db::SQLiteValue::integer(flag ? 1 : 0);
}
// The case's raw text.
template <class Enum>
local_db::SQLiteValue boundRawValue(Enum value) {
    return local_db::SQLiteValue::text(std::string(domain::toRawValue(value)));
}

// The arguments in their order, each moved in: a braced list copies every text once more.
template <class... Values>
std::vector<local_db::SQLiteValue> boundArguments(Values&&... values) {
    std::vector<local_db::SQLiteValue> arguments;
    arguments.reserve(sizeof...(values));
    (arguments.push_back(std::forward<Values>(values)), ...);
    return arguments;
}

}  // namespace quorla::persistence
