// The exact text of the watch messages: no white space, members in the order they are written,
// strings with "/" escaped, integers as integers, and never null. Reading helpers for the same
// messages sit beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Time/Due.h"
#include "RPCContract/Common/Uuid.h"

namespace quorla::app_logic {

// A value the watch messages cannot carry: a number that is not finite.
class WatchMessageEncodingError final : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Writes one JSON object into `out`; members appear in call order, so a caller that wants sorted
// keys writes them sorted.
class WatchJsonObject {
public:
    explicit WatchJsonObject(std::string& out);

    void string(std::string_view key, std::string_view value);
    void integer(std::string_view key, std::int64_t value);
    // Throws WatchMessageEncodingError for a value that is not finite.
    void number(std::string_view key, double value);
    void boolean(std::string_view key, bool value);
    void uuid(std::string_view key, const rpc_contract::Uuid& value);
    // Starts the member's value and leaves it to the caller to write it into `out`.
    std::string& member(std::string_view key);
    void close();

private:
    std::string& out_;
    bool first_ = true;
};

// The order of a due's members: the domain's own coding order ("at", "kind", "timeZone"; the
// instant's "seconds" before "nanoseconds"), or byte order, which differs only in the instant.
enum class WatchKeyOrder { fields, sorted };

// {"kind":"NONE"} or {"at":{...},"kind":"SCHEDULED","timeZone":"..."}.
void appendWatchDue(std::string& out, const domain::Due& due, WatchKeyOrder order);
void appendWatchScheduledDue(std::string& out, const domain::ScheduledDue& due,
                             WatchKeyOrder order);
void appendWatchUuidArray(std::string& out, const std::vector<rpc_contract::Uuid>& uuids);

// A JSON array of `values` in order, each written by `append(out, value)`.
template <class Value, class Append>
void appendWatchArray(std::string& out, const std::vector<Value>& values, Append append) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        append(out, values[i]);
    }
    out += ']';
}

// Readers: the member must be present and of the type; they throw the JSON library's errors.
[[nodiscard]] std::string requireWatchString(const nlohmann::json& object, const char* key);
[[nodiscard]] rpc_contract::Uuid readWatchUuid(const nlohmann::json& value);
[[nodiscard]] nlohmann::json parseWatchMessage(std::string_view bytes);

}  // namespace quorla::app_logic
