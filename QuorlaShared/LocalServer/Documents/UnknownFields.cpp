/*
 * Walks a message tree through reflection, depth first, and stops at the first message that
 * carries an unknown field.
 */
#include "LocalServer/Documents/UnknownFields.h"

#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

namespace quorla::local_server {

bool hasUnknownFields(const google::protobuf::Message& message) {
    const auto* reflection = message.GetReflection();
    if (!reflection->GetUnknownFields(message).empty()) {
        return true;
    }
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // ListFields gives just the fields that are set, so absent submessages are not entered and the
    // recursion ends with the data received.
    reflection->ListFields(message, &fields);
    for (const auto* field : fields) {
        // Scalars and strings have no unknown fields of their own. Map fields appear as repeated
        // entry messages and so go through the branch below.
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field->is_repeated()) {
            for (int index = 0; index < reflection->FieldSize(message, field); ++index) {
                if (hasUnknownFields(reflection->GetRepeatedMessage(message, field, index))) {
                    return true;
                }
            }
        } else if (hasUnknownFields(reflection->GetMessage(message, field))) {
            return true;
        }
    }
    return false;
}

}  // namespace quorla::local_server
