/*
 * Both config types go through one template: the document value is written as JSON text, and that
 * text is parsed and converted to the requested type. A writer error returns before anything is
 * parsed, while library exceptions from parsing or converting are caught and returned as an error
 * value.
 */
#include "FirestoreContract/UserConfig/DisplayConfigDecoding.h"

#include "Domain/Core/Json.h"
#include "FirestoreContract/FirestoreJSON.h"

namespace quorla::firestore {
namespace {

// The decoders throw; this is where their errors become values.
template <class Display>
std::expected<Display, UserConfigValueError> decodeDisplayThroughJsonText(
    const FirestoreValue& value) {
    auto text = jsonString(value);
    if (!text) {
        return std::unexpected(text.error());
    }
    try {
        return nlohmann::json::parse(*text).get<Display>();
    } catch (const nlohmann::json::exception& error) {
        // Only the JSON library's exceptions become values here; one of another type, such as
        // std::bad_alloc, passes on to the caller.
        return std::unexpected(
            UserConfigJsonDecodingError{.id = error.id, .message = error.what()});
    }
}

}  // namespace

std::expected<UserDisplayConfig, UserConfigValueError> decodeUserDisplayConfig(
    const FirestoreValue& value) {
    return decodeDisplayThroughJsonText<UserDisplayConfig>(value);
}

std::expected<WorkspaceDisplayConfig, UserConfigValueError> decodeWorkspaceDisplayConfig(
    const FirestoreValue& value) {
    return decodeDisplayThroughJsonText<WorkspaceDisplayConfig>(value);
}

}  // namespace quorla::firestore
