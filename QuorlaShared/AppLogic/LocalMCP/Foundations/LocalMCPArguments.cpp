/*
 * Looks a member up by key and checks its kind before reading it, with two answers to a bad
 * member: an error for a single text, an empty result for a list.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"

namespace quorla::app_logic {

std::expected<std::string, LocalMCPToolError> requiredString(std::string_view key,
                                                             const LocalMCPJSONObject& arguments) {
    const LocalMCPJSON* member = findMember(arguments, key);
    if (member == nullptr || member->string() == nullptr) {
        return std::unexpected(LocalMCPToolError::invalidArguments());
    }
    return *member->string();
}

std::vector<std::string> stringList(std::string_view key, const LocalMCPJSONObject& arguments) {
    std::vector<std::string> texts;
    const LocalMCPJSON* member = findMember(arguments, key);
    if (member == nullptr || member->array() == nullptr) {
        return texts;
    }
    // With ["a", 3, "b"] the result holds "a" and "b", so its size can be smaller than the
    // array's.
    for (const LocalMCPJSON& element : *member->array()) {
        if (const std::string* text = element.string()) {
            texts.push_back(*text);
        }
    }
    return texts;
}

}  // namespace quorla::app_logic
