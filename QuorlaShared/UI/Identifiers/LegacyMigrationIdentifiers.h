// The identifiers of the screens that import groups and members from the previous service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorla::ui::LegacyMigrationIdentifiers {

inline constexpr std::string_view screen = "legacy-migration-screen";
inline constexpr std::string_view primary = "legacy-migration-primary";
inline constexpr std::string_view retry = "legacy-migration-retry";
inline constexpr std::string_view contact = "legacy-migration-contact";
inline constexpr std::string_view membersScreen = "legacy-migration-members-screen";
inline constexpr std::string_view membersLimitExceeded = "legacy-migration-members-limit-exceeded";

// The numbers the screens give their group and member rows, in decimal.
[[nodiscard]] std::string group(std::int64_t number);
[[nodiscard]] std::string selectMembers(std::int64_t groupNumber);
[[nodiscard]] std::string member(std::int64_t number);

}  // namespace quorla::ui::LegacyMigrationIdentifiers
