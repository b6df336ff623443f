#include "FirestoreContract/FirestoreRawDocument.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "FirestoreContract/FirestoreJSON.h"
#include "FirestoreContract/JsonText.h"
#include "FirestoreContract/TaggedTextCursor.h"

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
    explicit WrittenFormReader(std::string_view text) : cursor_(text) {}

    std::optional<FirestoreValue> readDocument() {
        std::optional<FirestoreValue> value(std::in_place);
        if (!readValue(0, *value) || !cursor_.atEnd()) {
            return std::nullopt;
        }
        return value;
    }

private:
    // Each value is read into its place in the tree, so no value is moved up through every
    // level that holds it.
    bool readValue(std::size_t depth, FirestoreValue& out) {
        if (!cursor_.skip(R"({"type":")")) {
            return false;
        }
        // The type names differ in their first letter but for "number" and "null", so that letter
        // picks the one or two forms worth comparing.
        bool read = false;
        switch (cursor_.peek()) {
            case 's':
                read = cursor_.skip(R"(string","value":)") &&
                       cursor_.readString(out.storage.emplace<std::string>());
                break;
            case 'm':
                read = cursor_.skip(R"(map","value":[)") && depth < kMaximumTaggedNestingDepth &&
                       readMapBody(depth + 1, out.storage.emplace<FirestoreMap>());
                break;
            case 'n':
                if (cursor_.skip(R"(number","value":)")) {
                    if (const auto number = cursor_.readNumber()) {
                        out = FirestoreValue::number(*number);
                        read = true;
                    }
                } else if (cursor_.skip(R"(null")")) {
                    out.storage.emplace<FirestoreNull>();
                    read = true;
                }
                break;
            case 'b':
                if (cursor_.skip(R"(boolean","value":)")) {
                    if (cursor_.skip("true")) {
                        out.storage.emplace<bool>(true);
                        read = true;
                    } else if (cursor_.skip("false")) {
                        out.storage.emplace<bool>(false);
                        read = true;
                    }
                }
                break;
            case 't':
                if (cursor_.skip(R"(timestamp","seconds":)")) {
                    if (const auto timestamp = cursor_.readTimestampBody()) {
                        out.storage.emplace<FirestoreTimestampValue>(*timestamp);
                        read = true;
                    }
                }
                break;
            case 'a':
                read = cursor_.skip(R"(array","value":[)") && depth < kMaximumTaggedNestingDepth &&
                       readArrayBody(depth + 1, out.storage.emplace<FirestoreArray>());
                break;
            default:
                break;
        }
        return read && cursor_.skip('}');
    }

    // After the opening bracket; `depth` counts the tagged arrays and maps down to the elements.
    bool readArrayBody(std::size_t depth, FirestoreArray& array) {
        if (cursor_.skip(']')) {
            return true;
        }
        do {
            if (!readValue(depth, array.emplace_back())) {
                return false;
            }
        } while (cursor_.skip(','));
        return cursor_.skip(']');
    }

    bool readMapBody(std::size_t depth, FirestoreMap& map) {
        if (cursor_.skip(']')) {
            return true;
        }
        map.reserve(kEntriesReserved);
        std::string key;
        do {
            if (!cursor_.skip('[') || !cursor_.readString(key) || !cursor_.skip(',')) {
                return false;
            }
            // The writer sorts the keys: a key out of order, a repeated one among them, goes to
            // the general path, which keeps the order as given and reports a repetition.
            FirestoreValue* member = map.appendInKeyOrder(std::move(key));
            if (member == nullptr || !readValue(depth, *member) || !cursor_.skip(']')) {
                return false;
            }
        } while (cursor_.skip(','));
        return cursor_.skip(']');
    }

    TaggedTextCursor cursor_;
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
