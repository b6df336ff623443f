/*
 * Codes validated lists and raw list input as the same JSON object. One encoding and one decoding
 * template serve both types, because their fields share the same names; the name field differs in
 * type, and the JSON library picks the conversion for each.
 */
#include "Domain/List/List.h"

#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::domain {

namespace {

template <class Fields>
nlohmann::json encodeList(const Fields& fields) {
    return nlohmann::json{{"id", fields.id},
                          {"name", fields.name},
                          {"orderKey", fields.orderKey},
                          {"workspaceId", fields.workspaceId}};
}

// Decodes into a fresh value so that a missing or mistyped member leaves `fields` untouched.
template <class Fields>
void decodeList(const nlohmann::json& json, Fields& fields) {
    Fields decoded;
    // `at` throws when the member is missing or `json` is not an object; members other than these
    // four are ignored.
    json.at("id").get_to(decoded.id);
    json.at("name").get_to(decoded.name);
    json.at("orderKey").get_to(decoded.orderKey);
    json.at("workspaceId").get_to(decoded.workspaceId);
    fields = std::move(decoded);
}

}  // namespace

void to_json(nlohmann::json& json, const List& list) {
    json = encodeList(list);
}

void from_json(const nlohmann::json& json, List& list) {
    decodeList(json, list);
}

void to_json(nlohmann::json& json, const CreateListInput& input) {
    json = encodeList(input);
}

void from_json(const nlohmann::json& json, CreateListInput& input) {
    decodeList(json, input);
}

}  // namespace quorla::domain
