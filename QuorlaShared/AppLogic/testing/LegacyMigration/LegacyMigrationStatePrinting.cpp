/*
 * Prints migration states as readable text for test failures, through the PrintTo overloads that
 * GoogleTest finds by argument type. The state printer writes the case name by variant index, then
 * picks the payload's form from the fields the case has, handing loaded data to the other
 * overload.
 */
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"

#include <array>
#include <variant>

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void PrintTo(const LegacyMigrationLoadedState& loaded, std::ostream* out) {
    *out << nlohmann::ordered_json(loaded).dump();
}

void PrintTo(const LegacyMigrationControllerState& state, std::ostream* out) {
    static constexpr std::array kCaseNames{"ready",    "executing",    "inProgress",
                                           "complete", "failed",       "rejected",
                                           "waiting",  "missingGrant", "previewing"};
    // Checks the count alone; the names must also follow the order of the variant's alternatives.
    static_assert(kCaseNames.size() == std::variant_size_v<decltype(state.value)>);
    *out << kCaseNames[state.value.index()];
    std::visit(
        [out](const auto& each) {
            // Tested before `loaded`, because in these cases `loaded` may be empty and must be
            // dereferenced. Cases with neither field print just their name.
            if constexpr (requires { each.retryable; }) {
                if constexpr (requires { each.error; }) {
                    *out << "(" << domain::toRawValue(each.error);
                } else {
                    *out << "(" << domain::toRawValue(each.rejection);
                }
                *out << ", ";
                if (each.loaded) {
                    PrintTo(*each.loaded, out);
                } else {
                    *out << "none";
                }
                *out << ", " << domain::toRawValue(each.operation) << ", " << std::boolalpha
                     << each.retryable << ")";
            } else if constexpr (requires { each.loaded; }) {
                *out << "(";
                PrintTo(each.loaded, out);
                if constexpr (requires { each.progress; }) {
                    *out << ", " << nlohmann::ordered_json(each.progress).dump();
                }
                *out << ")";
            }
        },
        state.value);
}

}  // namespace quorla::app_logic
