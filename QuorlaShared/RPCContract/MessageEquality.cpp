/*
 * Compares and hashes messages by walking their descriptors through protobuf reflection, so no
 * message type needs code of its own. Control goes from message to field to single value, and a
 * nested message starts the walk again. Hashing mirrors equality step by step: whatever equality
 * treats as the same must feed the same input to the hash, so a change to one side needs the
 * matching change on the other.
 */
#include "RPCContract/MessageEquality.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Domain/Core/Hashing.h"

namespace quorla::rpc_contract {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// One value of a field: the field itself when singular, element `index` when repeated.
struct FieldValue {
    // References, so a FieldValue must not outlive the message it reads; the helpers below build
    // it only as a temporary argument.
    const Message& message;
    const FieldDescriptor& field;
    // Ignored for a singular field, for which callers pass 0.
    int index;

    // Every type handled here fits in 64 signed bits without loss, so different values stay
    // different after widening. The getter must match both the field's type and whether it is
    // repeated, because protobuf treats a mismatch as a fatal usage error.
    [[nodiscard]] std::int64_t integer() const {
        const auto& reflection = *message.GetReflection();
        const bool singular = !field.is_repeated();
        switch (field.cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                return singular ? reflection.GetInt32(message, &field)
                                : reflection.GetRepeatedInt32(message, &field, index);
            case FieldDescriptor::CPPTYPE_INT64:
                return singular ? reflection.GetInt64(message, &field)
                                : reflection.GetRepeatedInt64(message, &field, index);
            case FieldDescriptor::CPPTYPE_UINT32:
                return singular ? reflection.GetUInt32(message, &field)
                                : reflection.GetRepeatedUInt32(message, &field, index);
            case FieldDescriptor::CPPTYPE_BOOL:
                return singular ? reflection.GetBool(message, &field)
                                : reflection.GetRepeatedBool(message, &field, index);
            case FieldDescriptor::CPPTYPE_ENUM:
                return singular ? reflection.GetEnumValue(message, &field)
                                : reflection.GetRepeatedEnumValue(message, &field, index);
            default:
                // Not reached from valuesEqual or hashValue, which route the remaining types to
                // other accessors. A new type falling through to here would read as 0 and make all
                // its values equal.
                return 0;
        }
    }

    // Kept apart from integer() because values above the signed 64-bit maximum do not fit there.
    [[nodiscard]] std::uint64_t uint64() const {
        const auto& reflection = *message.GetReflection();
        return field.is_repeated() ? reflection.GetRepeatedUInt64(message, &field, index)
                                   : reflection.GetUInt64(message, &field);
    }

    // Widening a float to double is exact, so comparing the doubles gives the same answer as
    // comparing the floats.
    [[nodiscard]] double floating() const {
        const auto& reflection = *message.GetReflection();
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_FLOAT) {
            return field.is_repeated() ? reflection.GetRepeatedFloat(message, &field, index)
                                       : reflection.GetFloat(message, &field);
        }
        return field.is_repeated() ? reflection.GetRepeatedDouble(message, &field, index)
                                   : reflection.GetDouble(message, &field);
    }

    // Serves bytes fields as well, since protobuf gives them the same C++ type as strings.
    [[nodiscard]] std::string string() const {
        const auto& reflection = *message.GetReflection();
        return field.is_repeated() ? reflection.GetRepeatedString(message, &field, index)
                                   : reflection.GetString(message, &field);
    }

    [[nodiscard]] const Message& nested() const {
        const auto& reflection = *message.GetReflection();
        return field.is_repeated() ? reflection.GetRepeatedMessage(message, &field, index)
                                   : reflection.GetMessage(message, &field);
    }
};

// Dispatches on the left field's type alone, so both sides must refer to the same field, as
// fieldsEqual ensures.
bool valuesEqual(const FieldValue& lhs, const FieldValue& rhs) {
    switch (lhs.field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_UINT64:
            return lhs.uint64() == rhs.uint64();
        case FieldDescriptor::CPPTYPE_FLOAT:
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return lhs.floating() == rhs.floating();
        case FieldDescriptor::CPPTYPE_STRING:
            return lhs.string() == rhs.string();
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return messagesEqual(lhs.nested(), rhs.nested());
        default:
            return lhs.integer() == rhs.integer();
    }
}

// The cases must group types exactly as valuesEqual does, so that equal values reach the same hash
// function.
std::size_t hashValue(const FieldValue& value) {
    switch (value.field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_UINT64:
            return std::hash<std::uint64_t>{}(value.uint64());
        case FieldDescriptor::CPPTYPE_FLOAT:
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return domain::hashNumber(value.floating());
        case FieldDescriptor::CPPTYPE_STRING:
            return std::hash<std::string>{}(value.string());
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return hashMessage(value.nested());
        default:
            return std::hash<std::int64_t>{}(value.integer());
    }
}

bool fieldsEqual(const Message& lhs, const Message& rhs, const FieldDescriptor& field) {
    const auto& reflection = *lhs.GetReflection();
    // Repeated fields are handled first because HasField may not be called on them. Comparing
    // sizes before elements keeps the index valid on both sides: [1, 2] and [1, 2, 3] differ
    // without any element being read.
    if (field.is_repeated()) {
        const int size = reflection.FieldSize(lhs, &field);
        if (size != rhs.GetReflection()->FieldSize(rhs, &field)) {
            return false;
        }
        for (int i = 0; i < size; ++i) {
            if (!valuesEqual({lhs, field, i}, {rhs, field, i})) {
                return false;
            }
        }
        return true;
    }
    // An optional integer set to 0 differs from an unset one here, although both would read as 0
    // below. Oneof members have presence too, so messages holding different members are told
    // apart. A field without presence skips this block and compares by value.
    if (field.has_presence()) {
        const bool present = reflection.HasField(lhs, &field);
        if (present != rhs.GetReflection()->HasField(rhs, &field)) {
            return false;
        }
        if (!present) {
            return true;
        }
    }
    return valuesEqual({lhs, field, 0}, {rhs, field, 0});
}

std::size_t hashField(const Message& message, const FieldDescriptor& field) {
    const auto& reflection = *message.GetReflection();
    // Starting from the field number makes the same value in two different fields contribute
    // differently.
    std::size_t seed = std::hash<int>{}(field.number());
    if (field.is_repeated()) {
        const int size = reflection.FieldSize(message, &field);
        seed = domain::hashCombine(seed, std::hash<int>{}(size));
        for (int i = 0; i < size; ++i) {
            seed = domain::hashCombine(seed, hashValue({message, field, i}));
        }
        return seed;
    }
    // An absent field adds only its number, while one set to its default also mixes in that value,
    // following the distinction in fieldsEqual.
    if (field.has_presence() && !reflection.HasField(message, &field)) {
        return seed;
    }
    return domain::hashCombine(seed, hashValue({message, field, 0}));
}

// Serializing follows the order in which the unknown fields are stored, so the same fields in
// another order give different bytes.
std::string unknownBytes(const Message& message) {
    std::string bytes;
    message.GetReflection()->GetUnknownFields(message).SerializeToString(&bytes);
    return bytes;
}

}  // namespace

bool messagesEqual(const Message& lhs, const Message& rhs) {
    const auto* descriptor = lhs.GetDescriptor();
    // Descriptors are compared by address. This must come before the loop, which uses the left
    // message's field descriptors to read the right one.
    if (descriptor != rhs.GetDescriptor()) {
        return false;
    }
    for (int i = 0; i < descriptor->field_count(); ++i) {
        if (!fieldsEqual(lhs, rhs, *descriptor->field(i))) {
            return false;
        }
    }
    return unknownBytes(lhs) == unknownBytes(rhs);
}

std::size_t hashMessage(const Message& message) {
    const auto* descriptor = message.GetDescriptor();
    std::size_t seed = std::hash<std::string>{}(descriptor->full_name());
    // Combined in descriptor order, which is the same for any two messages that messagesEqual can
    // find equal.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        seed = domain::hashCombine(seed, hashField(message, *descriptor->field(i)));
    }
    return domain::hashCombine(seed, std::hash<std::string>{}(unknownBytes(message)));
}

}  // namespace quorla::rpc_contract
