/*
 * Checks a JSON value against a JSON schema, both held as LocalMCPJSON, and answers only yes or
 * no. validate() is the entry: it settles oneOf and enum, then picks one helper by the schema's
 * type text. The object and array helpers call validate() again for members and elements, so the
 * recursion walks the value and the schema together. A schema that lacks what its type needs makes
 * the value fail rather than pass.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::LocalMCPSchema {
namespace {

// The keyword's number, or `fallback` when it is absent or not a number.
double numberKeyword(const LocalMCPJSON& schema, std::string_view keyword, double fallback) {
    const LocalMCPJSON* member = schema[keyword];
    if (member == nullptr || !member->number()) {
        return fallback;
    }
    return *member->number();
}

bool validateObject(const LocalMCPJSON& value, const LocalMCPJSON& schema) {
    const LocalMCPJSONObject* members = value.object();
    const LocalMCPJSON* propertiesMember = schema["properties"];
    // An object schema without a properties object fails every value, even an empty object.
    if (members == nullptr || propertiesMember == nullptr ||
        propertiesMember->object() == nullptr) {
        return false;
    }
    const LocalMCPJSONObject& properties = *propertiesMember->object();
    const LocalMCPJSON* additional = schema["additionalProperties"];
    // Only an explicit false closes the object; an empty optional does not equal false. With
    // properties {a}, the value {a, b} fails when the keyword is false and passes when it is
    // absent.
    if (additional != nullptr && additional->boolean() == false) {
        for (const auto& [name, member] : *members) {
            if (findMember(properties, name) == nullptr) {
                return false;
            }
        }
    }
    if (const LocalMCPJSON* required = schema["required"];
        required != nullptr && required->array()) {
        for (const LocalMCPJSON& entry : *required->array()) {
            // Presence is all that counts here, so a required member holding null gets past this
            // step. An entry that is not a text fails the value.
            if (entry.string() == nullptr || findMember(*members, *entry.string()) == nullptr) {
                return false;
            }
        }
    }
    for (const auto& [name, member] : *members) {
        const LocalMCPJSON* property = findMember(properties, name);
        if (property != nullptr && !validate(member, *property)) {
            return false;
        }
    }
    return true;
}

bool validateArray(const LocalMCPJSON& value, const LocalMCPJSON& schema) {
    const LocalMCPJSONArray* elements = value.array();
    const LocalMCPJSON* items = schema["items"];
    if (elements == nullptr || items == nullptr) {
        return false;
    }
    const double maxItems =
        numberKeyword(schema, "maxItems", std::numeric_limits<double>::infinity());
    // The bound is inclusive: maxItems 8 accepts 8 elements and refuses 9. Without the keyword the
    // bound is infinity.
    if (maxItems < static_cast<double>(elements->size())) {
        return false;
    }
    for (const LocalMCPJSON& element : *elements) {
        if (!validate(element, *items)) {
            return false;
        }
    }
    return true;
}

bool validateString(const LocalMCPJSON& value, const LocalMCPJSON& schema) {
    const std::string* text = value.string();
    if (text == nullptr) {
        return false;
    }
    // The length is what domain::scalarCount gives, not the byte size of the std::string; both
    // bounds are inclusive.
    const auto length = static_cast<double>(domain::scalarCount(*text));
    return length >= numberKeyword(schema, "minLength", 0) &&
           length <= numberKeyword(schema, "maxLength", std::numeric_limits<double>::infinity());
}

bool validateNumber(const LocalMCPJSON& value, const LocalMCPJSON& schema, bool wholeOnly) {
    const auto number = value.number();
    // NaN and the infinities fail before the bounds are read. With wholeOnly, 3.0 passes because
    // trunc leaves it as it is, while 3.5 becomes 3 and fails.
    if (!number || !std::isfinite(*number) || (wholeOnly && std::trunc(*number) != *number)) {
        return false;
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    return *number >= numberKeyword(schema, "minimum", -kInfinity) &&
           *number <= numberKeyword(schema, "maximum", kInfinity);
}

}  // namespace

bool validate(const LocalMCPJSON& value, const LocalMCPJSON& schema) {
    // A oneOf array decides alone: enum and type beside it are not read. No accepting option fails
    // the value, and so do two.
    if (const LocalMCPJSON* oneOf = schema["oneOf"]; oneOf != nullptr && oneOf->array()) {
        // Every option is tried, without an early stop, as the count must be exactly one.
        std::size_t accepted = 0;
        for (const LocalMCPJSON& option : *oneOf->array()) {
            accepted += validate(value, option) ? 1 : 0;
        }
        return accepted == 1;
    }
    // enum narrows the type but does not replace it: a listed value still goes on to the type
    // check, and fails there if the schema names no type.
    if (const LocalMCPJSON* allowed = schema["enum"]; allowed != nullptr && allowed->array()) {
        if (std::ranges::find(*allowed->array(), value) == allowed->array()->end()) {
            return false;
        }
    }
    const LocalMCPJSON* typeMember = schema["type"];
    const std::string* type = typeMember == nullptr ? nullptr : typeMember->string();
    if (type == nullptr) {
        return false;
    }
    if (equivalentTexts(*type, "object")) {
        return validateObject(value, schema);
    }
    if (equivalentTexts(*type, "array")) {
        return validateArray(value, schema);
    }
    if (equivalentTexts(*type, "string")) {
        return validateString(value, schema);
    }
    if (equivalentTexts(*type, "boolean")) {
        return value.boolean().has_value();
    }
    if (equivalentTexts(*type, "integer")) {
        return validateNumber(value, schema, true);
    }
    if (equivalentTexts(*type, "number")) {
        return validateNumber(value, schema, false);
    }
    if (equivalentTexts(*type, "null")) {
        return value.isNull();
    }
    return false;
}

}  // namespace quorla::app_logic::LocalMCPSchema
