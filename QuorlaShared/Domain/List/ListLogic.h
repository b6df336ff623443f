// The rules of lists: order keys that place an item between two neighbours, and list validation.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/List/List.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::domain::ListLogic {

// The range of characters a made order key may hold: "!" to "~".
inline constexpr std::uint32_t minimumOrderCharacterCode = 33;
inline constexpr std::uint32_t maximumOrderCharacterCode = 126;

// Most Unicode scalars in a list name, inclusive.
inline constexpr int LIST_NAME_MAX_LENGTH = 200;
// Count limits enforced by the callers that create and delete lists, not by createList.
inline constexpr int WORKSPACE_LIST_LIMIT = 100;
inline constexpr int LIST_DELETE_TASK_MOVE_LIMIT = 400;
inline constexpr int LIST_DELETE_TASK_LIMIT = 400;

// Wraps `value` unchanged, whatever it holds; such a key may later fail as a bound.
[[nodiscard]] OrderKey createOrderKey(std::string value);

// A key ordering strictly between `lower` and `upper` (none means open-ended): a midpoint, "~",
// then `suffix`, which callers make unique so concurrent placements differ. Checks in order:
// "INVALID_ORDER_KEY_BOUNDARIES" (both given and lower does not precede upper),
// "INVALID_ORDER_KEY_CHARACTER" (a bound outside "!".."~", lower first),
// "INVALID_ORDER_KEY_SUFFIX" (empty, or not ASCII letters, digits and "-"),
// "ORDER_KEY_SPACE_EXHAUSTED" (nothing fits, e.g. below an upper bound of only "!").
[[nodiscard]] std::expected<OrderKey, DomainError> createFractionalOrderKey(
    const std::optional<OrderKey>& lower, const std::optional<OrderKey>& upper,
    std::string_view suffix);

// Validates a new or renamed list: "LIST_NAME_REQUIRED" for an empty name, then
// "LIST_NAME_TOO_LONG" above LIST_NAME_MAX_LENGTH scalars. The name is kept exactly as passed;
// callers normalise it first (normalizeListName).
[[nodiscard]] std::expected<List, DomainError> createList(CreateListInput input);

// Rebuilds a stored list without the name checks, so a list stays readable when a limit changes.
// Never fails.
[[nodiscard]] std::expected<List, DomainError> createListFromStored(CreateListInput input);

// The ids of the lists that are read-only because the workspace holds more lists than
// `workspaceListCountLimit` allows: in sibling order, the lists past the limit (all of them for a
// limit of 0 or less). None when the key is absent or unlimited.
[[nodiscard]] std::set<std::string> resolveLockedListIds(const std::vector<List>& lists,
                                                         const WorkspaceLimits& limits);

// Exactly NameText::normalizeSingleLineName: each run of line breaks becomes one space, no trim.
[[nodiscard]] std::string normalizeListName(std::string_view name);

}  // namespace quorla::domain::ListLogic
