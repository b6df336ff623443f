/*
 * Derives what the screen shows and allows from the case held in a migration state: the notice
 * key, the main button, and the busy and retry flags. One constexpr table, indexed by the
 * variant's active alternative, holds the fixed answers; where it says `payload`, the accessor
 * reads the case itself. Compile-time checks compare the table with the members each case really
 * has, so an accessor can rely on a row when it picks the payload to read. `loaded` and `progress`
 * skip the table and ask the case's type directly, their columns serving the checks only. Nothing
 * here changes a state.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"

#include <array>
#include <cstddef>
#include <type_traits>

#include "AppLogic/LegacyMigration/LegacyMigrationOutcomes.h"

namespace quorla::app_logic {

namespace {

using MigrationState = LegacyMigrationControllerState;
using MigrationStateValue = decltype(MigrationState::value);

// Where a derived value of a case comes from: a fixed answer, or the case's payload.
enum class MigrationDerived { no, yes, payload };

// The keys are views of string literals, so a key taken from a row stays valid after the state it
// was asked of is gone.
struct MigrationStateRow {
    std::string_view noticeKey;
    std::string_view primaryKey;
    MigrationDerived primaryDisabled;
    bool busy;
    MigrationDerived retryable;
    MigrationDerived loaded;
    MigrationDerived progress;
};

// One row per case, in the variant's order. An empty notice key is the key of the payload's
// error or rejection; an empty primary key means no main button.
constexpr auto kMigrationStateRows = [] {
    using enum MigrationDerived;
    constexpr std::string_view keyOfPayload;
    constexpr std::string_view noButton;
    // clang-format off
    return std::to_array<MigrationStateRow>({
        // noticeKey     primaryKey       primaryDisabled busy   retryable loaded   progress
        {"ready",        "executeLabel",  payload,        false, no,       payload, no},       // ready
        {"executing",    noButton,        yes,            true,  no,       payload, no},       // executing
        {"progress",     "continueLabel", no,             false, no,       payload, payload},  // inProgress
        {"complete",     noButton,        yes,            false, no,       payload, payload},  // complete
        {keyOfPayload,   noButton,        yes,            false, payload,  payload, no},       // failed
        {keyOfPayload,   noButton,        yes,            false, payload,  payload, no},       // rejected
        {"previewing",   noButton,        yes,            false, no,       no,      no},       // waiting
        {"missingGrant", noButton,        yes,            false, no,       no,      no},       // missingGrant
        {"previewing",   noButton,        yes,            true,  no,       no,      no},       // previewing
    });
    // clang-format on
}();
// The variant's index is used as the row number unchecked, so a case added without its row would
// read past the table. Equal size does not prove equal order: `inProgress` and `complete` have the
// same payload columns, and swapping their rows would pass every check here.
static_assert(kMigrationStateRows.size() == std::variant_size_v<MigrationStateValue>);

// The payload members a case carries.
template <class Case>
concept CarriesMigrationError = requires(const Case& each) {
    // Only the member's presence is tested, not its type, so a `loaded` held as an optional counts
    // just like a plain one.
    each.error;
};
template <class Case>
concept CarriesMigrationRejection = requires(const Case& each) {
    each.rejection;
};
template <class Case>
concept CarriesMigrationRetryFlag = requires(const Case& each) {
    each.retryable;
};
template <class Case>
concept CarriesMigrationLoaded = requires(const Case& each) {
    each.loaded;
};
template <class Case>
concept CarriesMigrationProgress = requires(const Case& each) {
    each.progress;
};

constexpr bool fromPayload(MigrationDerived derived) {
    return derived == MigrationDerived::payload;
}

// The table's payload columns name exactly the payload members of each case.
template <std::size_t Index>
consteval bool rowFitsCase() {
    using Case = std::variant_alternative_t<Index, MigrationStateValue>;
    constexpr const MigrationStateRow& row = kMigrationStateRows[Index];
    // For `failed`, the empty notice key gives true on the left and the carried error gives true
    // on the right, so the row fits; a literal key there would stop the build. `primaryDisabled`
    // is tied to the `Ready` type instead of a member, because its answer is computed from the
    // choice.
    return row.noticeKey.empty() ==
               (CarriesMigrationError<Case> || CarriesMigrationRejection<Case>)&&fromPayload(
                   row.primaryDisabled) == std::is_same_v<Case, MigrationState::Ready> &&
           fromPayload(row.retryable) == CarriesMigrationRetryFlag<Case> &&
           fromPayload(row.loaded) == CarriesMigrationLoaded<Case> &&
           fromPayload(row.progress) == CarriesMigrationProgress<Case>;
}

static_assert(
    []<std::size_t... Index>(std::index_sequence<Index...>) {
        // Folds the check over all row numbers, each instantiated with its own alternative; a
        // single mismatch makes the whole assertion fail.
        return (rowFitsCase<Index>() && ...);
    }(std::make_index_sequence<kMigrationStateRows.size()>()),
    "every payload column of the state table names a member of its case");

const MigrationStateRow& migrationStateRow(const MigrationState& state) {
    return kMigrationStateRows[state.value.index()];
}

const LegacyMigrationLoadedState* loadedStateOf(const LegacyMigrationLoadedState& loaded) {
    return &loaded;
}

// Lets `loaded` treat both ways of holding the loaded state alike: an empty optional becomes null,
// a filled one a pointer to its content.
const LegacyMigrationLoadedState* loadedStateOf(
    const std::optional<LegacyMigrationLoadedState>& loaded) {
    return loaded ? &*loaded : nullptr;
}

}  // namespace

std::string_view LegacyMigrationControllerState::noticeKey() const {
    if (const auto key = migrationStateRow(*this).noticeKey; !key.empty()) {
        return key;
    }
    // An empty key occurs only for a case with an error or a rejection, so once `Failed` is ruled
    // out the `std::get` below expects `Rejected` and would throw for anything else.
    if (const auto* failure = std::get_if<Failed>(&value)) {
        return app_logic::noticeKey(failure->error);
    }
    return app_logic::noticeKey(std::get<Rejected>(value).rejection);
}

std::optional<std::string_view> LegacyMigrationControllerState::primaryKey() const {
    const auto key = migrationStateRow(*this).primaryKey;
    return key.empty() ? std::nullopt : std::optional(key);
}

bool LegacyMigrationControllerState::primaryDisabled() const {
    switch (migrationStateRow(*this).primaryDisabled) {
        case MigrationDerived::no:
            return false;
        case MigrationDerived::yes:
            return true;
        case MigrationDerived::payload:
            break;
    }
    // Only the `Ready` row says `payload`, which the row check enforces, so this `std::get` cannot
    // meet another case. With no group selected the button is disabled; with one selected and no
    // limit exceeded it is enabled.
    const auto& choice = std::get<Ready>(value).loaded;
    return choice.selectedGroups().empty() || choice.hasExceededMemberLimit();
}

bool LegacyMigrationControllerState::busy() const {
    return migrationStateRow(*this).busy;
}

bool LegacyMigrationControllerState::retryable() const {
    if (!fromPayload(migrationStateRow(*this).retryable)) {
        return false;
    }
    return std::visit(
        [](const auto& each) {
            // The visitor is compiled for every alternative, so the member may be named only where
            // it exists; the other branch is needed to compile, though the table check above has
            // already returned for those cases.
            if constexpr (CarriesMigrationRetryFlag<std::remove_cvref_t<decltype(each)>>) {
                return each.retryable;
            } else {
                return false;
            }
        },
        value);
}

// The pointer refers into this state's own value: it must not be kept once the state is assigned
// to or destroyed. Null means that the case has no loaded state or that its optional is empty.
const LegacyMigrationLoadedState* LegacyMigrationControllerState::loaded() const {
    return std::visit(
        [](const auto& each) -> const LegacyMigrationLoadedState* {
            if constexpr (CarriesMigrationLoaded<std::remove_cvref_t<decltype(each)>>) {
                return loadedStateOf(each.loaded);
            } else {
                return nullptr;
            }
        },
        value);
}

// Returns a copy, which unlike the pointer from `loaded` remains usable after the state changes.
std::optional<LegacyMigrationProgress> LegacyMigrationControllerState::progress() const {
    return std::visit(
        [](const auto& each) -> std::optional<LegacyMigrationProgress> {
            if constexpr (CarriesMigrationProgress<std::remove_cvref_t<decltype(each)>>) {
                return each.progress;
            } else {
                return std::nullopt;
            }
        },
        value);
}

}  // namespace quorla::app_logic
