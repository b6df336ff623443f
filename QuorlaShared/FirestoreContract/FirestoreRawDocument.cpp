#include "FirestoreContract/FirestoreRawDocument.h"

#include <cmath>
#include <type_traits>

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
    const auto tagged = firestoreValueFromJson(text);
    if (!tagged) {
        return std::unexpected(kInvalidJson);
    }
    const auto value = untag(*tagged, 0);
    if (!value) {
        return std::unexpected(value.error());
    }
    auto map = firestoreMapValue(*value);
    if (!map) {
        return std::unexpected(kRootNotMap);
    }
    return std::move(*map);
}

}  // namespace quorla::firestore
