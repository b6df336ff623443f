#include "FirestoreContract/FirestoreRawDocument.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "FirestoreContract/FirestoreJSON.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::firestore {
namespace {

const FirestoreRawDocumentError kNonFinite{
    "Firestore raw documents cannot contain non-finite numbers."};
const FirestoreRawDocumentError kInvalidJson{"Firestore raw document is not valid JSON."};
const FirestoreRawDocumentError kRootNotMap{"Firestore raw document root must be a map."};
const FirestoreRawDocumentError kInvalidValue{
    "Firestore raw document contains an invalid tagged value."};
const FirestoreRawDocumentError kInvalidMap{
    "Firestore raw document contains an invalid tagged map."};

// Writes the tagged text straight away; it equals the JSON text of the tagged tree, whose member
// names are no array-index keys and so keep their order. Returns false for a non-finite double.
bool appendTagged(std::string& out, const FirestoreValue& value) {
    if (value.is<FirestoreMap>()) {
        if (const auto timestamp = parseFirestoreTimestampValue(value)) {
            return appendTagged(out, FirestoreValue{*timestamp});
        }
    }
    return std::visit(
        [&out](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, bool>) {
                out += R"({"type":"boolean","value":)";
                out += payload ? "true" : "false";
            } else if constexpr (std::is_same_v<Case, std::int64_t> ||
                                 std::is_same_v<Case, double>) {
                // An integer and a double holding the same whole number read alike.
                const auto number = static_cast<double>(payload);
                if (!std::isfinite(number)) {
                    return false;
                }
                out += R"({"type":"number","value":)";
                appendJsonNumber(out, number);
            } else if constexpr (std::is_same_v<Case, std::string>) {
                out += R"({"type":"string","value":)";
                appendJsonStringLiteral(out, payload);
            } else if constexpr (std::is_same_v<Case, FirestoreArray>) {
                out += R"({"type":"array","value":[)";
                for (std::size_t index = 0; index < payload.size(); ++index) {
                    if (index > 0) {
                        out += ',';
                    }
                    if (!appendTagged(out, payload[index])) {
                        return false;
                    }
                }
                out += ']';
            } else if constexpr (std::is_same_v<Case, FirestoreMap>) {
                out += R"({"type":"map","value":[)";
                bool first = true;
                for (const auto& [key, member] : payload.sortedEntries()) {
                    if (!first) {
                        out += ',';
                    }
                    first = false;
                    out += '[';
                    appendJsonStringLiteral(out, key);
                    out += ',';
                    if (!appendTagged(out, member)) {
                        return false;
                    }
                    out += ']';
                }
                out += ']';
            } else if constexpr (std::is_same_v<Case, FirestoreTimestampValue>) {
                out += R"({"type":"timestamp","seconds":)";
                appendJsonNumber(out, static_cast<double>(payload.seconds()));
                out += R"(,"nanoseconds":)";
                appendJsonNumber(out, static_cast<double>(payload.nanoseconds()));
            } else {
                out += R"({"type":"null")";
            }
            out += '}';
            return true;
        },
        value.storage);
}

std::expected<FirestoreValue, FirestoreRawDocumentError> untag(const FirestoreValue& tagged,
                                                               std::size_t depth);

std::expected<FirestoreValue, FirestoreRawDocumentError> untagMap(const FirestoreValue* pairs,
                                                                  std::size_t depth) {
    const auto* list = pairs == nullptr ? nullptr : pairs->getIf<FirestoreArray>();
    if (list == nullptr) {
        return std::unexpected(kInvalidValue);
    }
    FirestoreMap map;
    for (const FirestoreValue& pair : *list) {
        const auto* elements = pair.getIf<FirestoreArray>();
        if (elements == nullptr || elements->size() != 2) {
            return std::unexpected(kInvalidMap);
        }
        const auto* key = (*elements)[0].getIf<std::string>();
        if (key == nullptr || map.find(*key) != nullptr) {
            return std::unexpected(kInvalidMap);
        }
        auto member = untag((*elements)[1], depth);
        if (!member) {
            return member;
        }
        map.set(*key, std::move(*member));
    }
    return FirestoreValue{std::move(map)};
}

// `depth` counts the tagged arrays and maps that enclose `tagged`.
std::expected<FirestoreValue, FirestoreRawDocumentError> untag(const FirestoreValue& tagged,
                                                               std::size_t depth) {
    const auto* object = tagged.getIf<FirestoreMap>();
    const FirestoreValue* typeValue = object == nullptr ? nullptr : object->find("type");
    const auto* type = typeValue == nullptr ? nullptr : typeValue->getIf<std::string>();
    if (type == nullptr) {
        return std::unexpected(kInvalidValue);
    }
    const FirestoreValue* value = object->find("value");
    if (*type == "null") {
        return FirestoreValue{};
    }
    if (*type == "boolean") {
        if (value == nullptr || !value->is<bool>()) {
            return std::unexpected(kInvalidValue);
        }
        return *value;
    }
    if (*type == "number") {
        const auto number = value == nullptr ? std::nullopt : value->numberValue();
        if (!number || !std::isfinite(*number)) {
            return std::unexpected(kInvalidValue);
        }
        return FirestoreValue::number(*number);
    }
    if (*type == "string") {
        if (value == nullptr || !value->is<std::string>()) {
            return std::unexpected(kInvalidValue);
        }
        return *value;
    }
    if (*type == "timestamp") {
        const auto timestamp = parseFirestoreTimestampValue(tagged);
        if (!timestamp) {
            return std::unexpected(kInvalidValue);
        }
        return FirestoreValue{*timestamp};
    }
    if (*type != "array" && *type != "map") {
        return std::unexpected(kInvalidValue);
    }
    if (depth >= kMaximumTaggedNestingDepth) {
        return std::unexpected(kInvalidValue);
    }
    if (*type == "map") {
        return untagMap(value, depth + 1);
    }
    const auto* elements = value == nullptr ? nullptr : value->getIf<FirestoreArray>();
    if (elements == nullptr) {
        return std::unexpected(kInvalidValue);
    }
    FirestoreArray array;
    array.reserve(elements->size());
    for (const FirestoreValue& element : *elements) {
        auto untagged = untag(element, depth + 1);
        if (!untagged) {
            return untagged;
        }
        array.push_back(std::move(*untagged));
    }
    return FirestoreValue{std::move(array)};
}

// Reads the tagged text exactly as `appendTagged` writes it (compact, "type" first, members in
// the writer's order) straight into values, without the JSON tree that `untag` walks. It gives
// up on anything else, valid or not, and the decode then takes the general path, so whatever it
// accepts decodes as that path decodes it and every failure keeps that path's message.
class WrittenFormReader {
    // Room for the entries of most maps of a document, so that few grow more than once.
    static constexpr std::size_t kEntriesReserved = 8;

public:
    explicit WrittenFormReader(std::string_view text) : text_(text) {}

    std::optional<FirestoreValue> readDocument() {
        std::optional<FirestoreValue> value(std::in_place);
        if (!readValue(0, *value) || position_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    // The literal's length is known here, so the comparison compiles to a few loads rather than
    // a call for every token of every document.
    template <std::size_t Size>
    bool skip(const char (&expected)[Size]) {
        constexpr std::size_t length = Size - 1;
        if (text_.size() - position_ < length ||
            std::memcmp(text_.data() + position_, expected, length) != 0) {
            return false;
        }
        position_ += length;
        return true;
    }

    bool skip(char expected) {
        if (position_ >= text_.size() || text_[position_] != expected) {
            return false;
        }
        ++position_;
        return true;
    }

    // Reads a string literal into `text`. A body of plain ASCII without escapes, nearly every key
    // and value, is the text itself and is copied once instead of decoded a second time; its
    // closing quote is the first quote, found without looking at each byte for escapes.
    bool readString(std::string& text) {
        if (position_ >= text_.size() || text_[position_] != '"') {
            return false;
        }
        const std::string_view rest = text_.substr(position_ + 1);
        const std::size_t quote = rest.find('"');
        if (quote == std::string_view::npos) {
            return false;
        }
        if (const std::string_view body = rest.substr(0, quote); isPlainAscii(body)) {
            position_ += quote + 2;
            text.assign(body);
            return true;
        }
        std::size_t close = 0;
        while (close < rest.size() && rest[close] != '"') {
            close += rest[close] == '\\' ? 2 : 1;
        }
        if (close >= rest.size()) {
            return false;
        }
        position_ += close + 2;
        auto decoded = decodeJsonStringBody(rest.substr(0, close));
        if (!decoded) {
            return false;
        }
        text = std::move(*decoded);
        return true;
    }

    // No escape, control or non-ASCII byte; the loop has no early exit, so it compiles to wide
    // comparisons.
    static bool isPlainAscii(std::string_view body) {
        unsigned char special = 0;
        for (const char c : body) {
            const auto byte = static_cast<unsigned char>(c);
            special |= static_cast<unsigned char>(byte < 0x20 || byte >= 0x80 || byte == '\\');
        }
        return special == 0;
    }

    bool skipDigits() {
        const std::size_t start = position_;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            ++position_;
        }
        return position_ > start;
    }

    // Digits with an optional sign, few enough that every whole number of them is exactly a
    // double, so summing them gives what the general reader's conversion and `untag` do ("-0"
    // reads as 0).
    static std::optional<double> shortWholeNumber(const char* first, const char* last) {
        constexpr std::ptrdiff_t kExactDigits = 15;
        const bool negative = *first == '-';
        const char* digits = negative ? first + 1 : first;
        if (last - digits > kExactDigits) {
            return std::nullopt;
        }
        std::int64_t value = 0;
        for (const char* digit = digits; digit != last; ++digit) {
            if (*digit < '0' || *digit > '9') {
                return std::nullopt;
            }
            value = value * 10 + (*digit - '0');
        }
        const auto magnitude = static_cast<double>(value);
        return negative && value != 0 ? -magnitude : magnitude;
    }

    // A JSON number, read as the general reader reads it and then as `untag` takes it.
    std::optional<double> readNumber() {
        const std::size_t start = position_;
        skip('-');
        if (!skip('0') && !skipDigits()) {
            return std::nullopt;
        }
        if (skip('.') && !skipDigits()) {
            return std::nullopt;
        }
        if (skip('e') || skip('E')) {
            if (!skip('+')) {
                skip('-');
            }
            if (!skipDigits()) {
                return std::nullopt;
            }
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + position_;
        if (const auto whole = shortWholeNumber(first, last)) {
            return *whole;
        }
        double value = 0;
        const auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc{} || result.ptr != last || !std::isfinite(value)) {
            return std::nullopt;
        }
        return FirestoreValue::number(value).numberValue();
    }

    // Each value is read into its place in the tree, so no value is moved up through every
    // level that holds it.
    bool readValue(std::size_t depth, FirestoreValue& out) {
        if (!skip(R"({"type":")")) {
            return false;
        }
        // The type names differ in their first letter but for "number" and "null", so that letter
        // picks the one or two forms worth comparing.
        bool read = false;
        switch (position_ < text_.size() ? text_[position_] : '\0') {
            case 's':
                read =
                    skip(R"(string","value":)") && readString(out.storage.emplace<std::string>());
                break;
            case 'm':
                read = skip(R"(map","value":[)") && depth < kMaximumTaggedNestingDepth &&
                       readMapBody(depth + 1, out.storage.emplace<FirestoreMap>());
                break;
            case 'n':
                if (skip(R"(number","value":)")) {
                    if (const auto number = readNumber()) {
                        out = FirestoreValue::number(*number);
                        read = true;
                    }
                } else if (skip(R"(null")")) {
                    out.storage.emplace<FirestoreNull>();
                    read = true;
                }
                break;
            case 'b':
                if (skip(R"(boolean","value":)")) {
                    if (skip("true")) {
                        out.storage.emplace<bool>(true);
                        read = true;
                    } else if (skip("false")) {
                        out.storage.emplace<bool>(false);
                        read = true;
                    }
                }
                break;
            case 't':
                read = skip(R"(timestamp","seconds":)") && readTimestampBody(out);
                break;
            case 'a':
                read = skip(R"(array","value":[)") && depth < kMaximumTaggedNestingDepth &&
                       readArrayBody(depth + 1, out.storage.emplace<FirestoreArray>());
                break;
            default:
                break;
        }
        return read && skip('}');
    }

    bool readTimestampBody(FirestoreValue& out) {
        const auto seconds = readNumber();
        if (!seconds || !skip(R"(,"nanoseconds":)")) {
            return false;
        }
        const auto nanoseconds = readNumber();
        if (!nanoseconds) {
            return false;
        }
        const auto timestamp = createFirestoreTimestampValue(*seconds, *nanoseconds);
        if (!timestamp) {
            return false;
        }
        out.storage.emplace<FirestoreTimestampValue>(*timestamp);
        return true;
    }

    // After the opening bracket; `depth` counts the tagged arrays and maps down to the elements.
    bool readArrayBody(std::size_t depth, FirestoreArray& array) {
        if (skip(']')) {
            return true;
        }
        do {
            if (!readValue(depth, array.emplace_back())) {
                return false;
            }
        } while (skip(','));
        return skip(']');
    }

    bool readMapBody(std::size_t depth, FirestoreMap& map) {
        if (skip(']')) {
            return true;
        }
        map.reserve(kEntriesReserved);
        std::string key;
        do {
            if (!skip('[') || !readString(key) || !skip(',')) {
                return false;
            }
            // The writer sorts the keys: a key out of order, a repeated one among them, goes to
            // the general path, which keeps the order as given and reports a repetition.
            FirestoreValue* member = map.appendInKeyOrder(std::move(key));
            if (member == nullptr || !readValue(depth, *member) || !skip(']')) {
                return false;
            }
        } while (skip(','));
        return skip(']');
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

std::expected<std::string, FirestoreRawDocumentError> encodeFirestoreRawDocument(
    const FirestoreMap& body) {
    return encodeFirestoreRawDocument(FirestoreValue{body});
}

std::expected<std::string, FirestoreRawDocumentError> encodeFirestoreRawDocument(
    const FirestoreValue& value) {
    std::string out;
    if (!appendTagged(out, value)) {
        return std::unexpected(kNonFinite);
    }
    return out;
}

std::expected<FirestoreMap, FirestoreRawDocumentError> decodeFirestoreRawDocument(
    std::string_view text) {
    std::optional<FirestoreValue> value = WrittenFormReader(text).readDocument();
    if (!value) {
        const auto tagged = firestoreValueFromJson(text);
        if (!tagged) {
            return std::unexpected(kInvalidJson);
        }
        auto untagged = untag(*tagged, 0);
        if (!untagged) {
            return std::unexpected(untagged.error());
        }
        value = std::move(*untagged);
    }
    // The decoded document is ours: its root map is moved out rather than copied.
    if (auto* map = std::get_if<FirestoreMap>(&value->storage)) {
        return std::move(*map);
    }
    auto map = firestoreMapValue(*value);
    if (!map) {
        return std::unexpected(kRootNotMap);
    }
    return std::move(*map);
}

}  // namespace quorla::firestore
