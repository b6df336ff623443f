// The shape in which a stored attachment-cache eviction ledger arrives before it is read strictly.
#pragma once

#include "Domain/Core/JsonValue.h"

namespace quorla::sync {

// A general JSON value, numbers as doubles (see domain::JsonValue for its equality and coding).
using AttachmentCacheEvictionValue = domain::JsonValue;

}  // namespace quorla::sync
