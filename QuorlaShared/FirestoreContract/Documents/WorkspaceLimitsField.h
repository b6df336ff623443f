// The workspace document's "limits": the limits the server resolved for the workspace, one entry
// per limit key, a whole number or null for no limit.
#pragma once

#include <string_view>

#include "Domain/Workspace/WorkspaceLimits.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

inline constexpr std::string_view kWorkspaceLimitsKey = "limits";

// Absent, or anything but a map, reads as no limits; an entry that is neither an integer, a
// double passing the whole-number rule (within 2^53-1 either way) nor null is left out, as a key
// the server did not report. The rest of the document never fails on it.
[[nodiscard]] domain::WorkspaceLimits readWorkspaceLimitsField(const FirestoreValue* value);

// The map of `limits`, in key order: an integer per finite value, null per unlimited one.
[[nodiscard]] FirestoreMap workspaceLimitsFieldValue(const domain::WorkspaceLimits& limits);

}  // namespace quorla::firestore
