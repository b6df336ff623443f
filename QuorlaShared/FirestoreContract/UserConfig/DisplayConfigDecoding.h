// The strict conversions' way of reading a display config out of a document value: the value is
// written as its JSON text and that text decoded with the config's JSON form.
#pragma once

#include <expected>

#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/UserConfig/UserConfigValueError.h"
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"
#include "FirestoreContract/UserConfig/WorkspaceDisplayConfig.h"

namespace quorla::firestore {

// Fails with the JSON writer's FirestoreJSONError (a non-finite number) or the decoder's error,
// both as they came. Palettes are not checked.
[[nodiscard]] std::expected<UserDisplayConfig, UserConfigValueError> decodeUserDisplayConfig(
    const FirestoreValue& value);
[[nodiscard]] std::expected<WorkspaceDisplayConfig, UserConfigValueError>
decodeWorkspaceDisplayConfig(const FirestoreValue& value);

}  // namespace quorla::firestore
