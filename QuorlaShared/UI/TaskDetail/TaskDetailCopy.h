// The texts of the task detail's notices, which the store and the host raise by key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui::TaskDetailCopy {

// The catalog text of "taskDetail.<key>" in `locale` for the 24 notice keys, compared whole and
// case-sensitively. Any other key is the caller's fault and gives none, so the host shows nothing.
[[nodiscard]] std::optional<std::string> notice(std::string_view key, l10n::AppLocale locale);

}  // namespace quorla::ui::TaskDetailCopy
