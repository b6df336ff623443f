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
#include <initializer_list>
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

// Reads the row's columns in `order` (the payload last), decodes it and checks the decoding: a
// refusal names the row's sequence exactly when the row has a usable one; an entry written again
// the way the driver writes it decodes equal.
template <class Row, class Decode, class WritePayload>
void checkRow(ColumnReader& columns, std::initializer_list<SQLiteValue Row::*> order, Decode decode,
              WritePayload writePayload) {
    Row row;
    for (const auto column : order) {
        auto value = columns.next(column == &Row::taggedPayload);
        if (!value) {
            return;
        }
        row.*column = std::move(*value);
    }
    const auto decoded = decode(row);
    if (!decoded) {
        if (decoded.error().sequence != OutboxRowDecoder::outboxRowSequence(row.sequence)) {
            std::abort();
        }
        return;
    }
    auto written = row;
    written.sequence = SQLiteValue::integer(decoded->sequence);
    written.state =
        SQLiteValue::text(std::string(quorla::domain::toRawValue(decoded->entry.state)));
    written.taggedPayload = SQLiteValue::text(writePayload(*decoded));
    if (decode(written) != decoded) {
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
        using Row = LocalTaskOutboxRow;
        checkRow<Row>(columns,
                      {&Row::commandKind, &Row::localOperationId, &Row::sequence, &Row::state,
                       &Row::taskId, &Row::workspaceId, &Row::taggedPayload},
                      OutboxRowDecoder::decodePendingTaskOutboxRow,
                      [](const DecodedTaskOutboxRow& decoded) {
                          return writeTaskOutboxPayload(
                              {.mutation = decoded.entry.mutation, .delivery = decoded.delivery});
                      });
    } else {
        using Row = LocalListOutboxRow;
        checkRow<Row>(columns,
                      {&Row::commandKind, &Row::listId, &Row::localOperationId, &Row::sequence,
                       &Row::state, &Row::workspaceId, &Row::taggedPayload},
                      OutboxRowDecoder::decodePendingListOutboxRow,
                      [](const DecodedListOutboxRow& decoded) {
                          return writeListOutboxPayload(decoded.entry.mutation);
                      });
    }
    return 0;
}
