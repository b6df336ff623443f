// Pending outbox rows as the storage driver reads them: any column values either decode or are
// reported corrupt (with the row's sequence when it has a usable one), never anything else, and a
// decoded row written again the way the driver writes it decodes equal.
//
// Input: one byte choosing the task (even) or list (odd) table, then every column but the payload
// in field order and the payload last. A column is a byte choosing its class (integer, real, text,
// blob, null) and its value: eight little-endian bytes for a number, two big-endian bytes of
// length and the bytes for a text or blob; the payload's text or blob is the rest of the input.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Outbox/OutboxPayloadWriter.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"

namespace {

using namespace quorla::local_db;

// The input, read from the front.
class ColumnReader {
public:
    explicit ColumnReader(std::string_view bytes) : rest_(bytes) {}

    std::optional<SQLiteValue> next(bool lastColumn) {
        if (rest_.empty()) {
            return std::nullopt;
        }
        const auto kind = static_cast<unsigned char>(rest_.front()) % 5;
        rest_.remove_prefix(1);
        switch (kind) {
            case 0:
            case 1: {
                if (rest_.size() < 8) {
                    return std::nullopt;
                }
                std::uint64_t bits = 0;
                for (std::size_t i = 0; i < 8; ++i) {
                    bits |= std::uint64_t{static_cast<unsigned char>(rest_[i])} << (8 * i);
                }
                rest_.remove_prefix(8);
                return kind == 0 ? SQLiteValue::integer(static_cast<std::int64_t>(bits))
                                 : SQLiteValue::real(std::bit_cast<double>(bits));
            }
            case 2:
            case 3: {
                const auto bytes = lastColumn ? std::exchange(rest_, {}) : sized();
                if (!bytes) {
                    return std::nullopt;
                }
                if (kind == 2) {
                    return SQLiteValue::text(std::string(*bytes));
                }
                return SQLiteValue::blob(SQLiteBlob(bytes->begin(), bytes->end()));
            }
            default:
                return SQLiteValue::null();
        }
    }

private:
    std::optional<std::string_view> sized() {
        if (rest_.size() < 2) {
            return std::nullopt;
        }
        const std::size_t length =
            static_cast<unsigned char>(rest_[0]) << 8 | static_cast<unsigned char>(rest_[1]);
        if (rest_.size() - 2 < length) {
            return std::nullopt;
        }
        const auto bytes = rest_.substr(2, length);
        rest_.remove_prefix(2 + length);
        return bytes;
    }

    std::string_view rest_;
};

// A refusal names the row's sequence exactly when the row has a usable one.
template <class Decoded>
void checkRefusal(const Decoded& decoded, const SQLiteValue& sequence) {
    if (!decoded && decoded.error().sequence != OutboxRowDecoder::outboxRowSequence(sequence)) {
        std::abort();
    }
}

void checkTaskRow(ColumnReader& columns) {
    LocalTaskOutboxRow row;
    for (auto* column : {&row.commandKind, &row.localOperationId, &row.sequence, &row.state,
                         &row.taskId, &row.workspaceId, &row.taggedPayload}) {
        auto value = columns.next(column == &row.taggedPayload);
        if (!value) {
            return;
        }
        *column = std::move(*value);
    }
    const auto decoded = OutboxRowDecoder::decodePendingTaskOutboxRow(row);
    checkRefusal(decoded, row.sequence);
    if (!decoded) {
        return;
    }
    auto written = row;
    written.sequence = SQLiteValue::integer(decoded->sequence);
    written.state =
        SQLiteValue::text(std::string(quorla::domain::toRawValue(decoded->entry.state)));
    written.taggedPayload = SQLiteValue::text(writeTaskOutboxPayload(
        {.mutation = decoded->entry.mutation, .delivery = decoded->delivery}));
    if (OutboxRowDecoder::decodePendingTaskOutboxRow(written) != decoded) {
        std::abort();
    }
}

void checkListRow(ColumnReader& columns) {
    LocalListOutboxRow row;
    for (auto* column : {&row.commandKind, &row.listId, &row.localOperationId, &row.sequence,
                         &row.state, &row.workspaceId, &row.taggedPayload}) {
        auto value = columns.next(column == &row.taggedPayload);
        if (!value) {
            return;
        }
        *column = std::move(*value);
    }
    const auto decoded = OutboxRowDecoder::decodePendingListOutboxRow(row);
    checkRefusal(decoded, row.sequence);
    if (!decoded) {
        return;
    }
    auto written = row;
    written.sequence = SQLiteValue::integer(decoded->sequence);
    written.state =
        SQLiteValue::text(std::string(quorla::domain::toRawValue(decoded->entry.state)));
    written.taggedPayload = SQLiteValue::text(writeListOutboxPayload(decoded->entry.mutation));
    if (OutboxRowDecoder::decodePendingListOutboxRow(written) != decoded) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    ColumnReader columns(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (data[0] % 2 == 0) {
        checkTaskRow(columns);
    } else {
        checkListRow(columns);
    }
    return 0;
}
