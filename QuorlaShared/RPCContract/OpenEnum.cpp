/*
 * Answers questions about enum numbers from the protobuf descriptor, so no list of names is kept
 * by hand. rejectionCode combines valueName and valuePrefix, and falls back to one code when
 * either gives nothing usable.
 */
#include "RPCContract/OpenEnum.h"

#include <google/protobuf/descriptor.h>

#include <string_view>

#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::rpc_contract {
namespace {

// It has no leading underscore, so the underscore stays at the end of the prefix.
constexpr std::string_view kUnspecifiedSuffix = "UNSPECIFIED";

}  // namespace

bool isRecognized(const google::protobuf::EnumDescriptor& type, int number) {
    return type.FindValueByNumber(number) != nullptr;
}

std::vector<int> declaredNumbers(const google::protobuf::EnumDescriptor& type) {
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(type.value_count()));
    for (int i = 0; i < type.value_count(); ++i) {
        numbers.push_back(type.value(i)->number());
    }
    return numbers;
}

std::optional<std::string> valueName(const google::protobuf::EnumDescriptor& type, int number) {
    const auto* value = type.FindValueByNumber(number);
    if (value == nullptr) {
        return std::nullopt;
    }
    return value->name();
}

std::string valuePrefix(const google::protobuf::EnumDescriptor& type) {
    // Value 0 of every contract enumeration is the prefix followed by "UNSPECIFIED".
    const auto* unspecified = type.FindValueByNumber(0);
    // The suffix check also keeps the subtraction below from wrapping around.
    // MUTATION_REJECTION_REASON_UNSPECIFIED has 37 characters; less 11, the first 26 remain.
    if (unspecified == nullptr || !unspecified->name().ends_with(kUnspecifiedSuffix)) {
        return {};
    }
    const std::string& name = unspecified->name();
    return name.substr(0, name.size() - kUnspecifiedSuffix.size());
}

std::string rejectionCode(const google::protobuf::EnumDescriptor& type, int number) {
    const auto name = valueName(type, number);
    const auto prefix = valuePrefix(type);
    // Zero needs its own test, or it would yield "UNSPECIFIED". An empty prefix does too, as every
    // name starts with it and would be returned whole.
    if (number == 0 || !name || prefix.empty() || !name->starts_with(prefix)) {
        return kUnknown;
    }
    return name->substr(prefix.size());
}

}  // namespace quorla::rpc_contract
