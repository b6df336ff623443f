// The record of an unfinished account exit: which user, which workspaces, and which steps are
// still to run.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "AppComposition/AccountExit/AccountExitKind.h"

namespace quorla::app_composition {

struct AccountExitProgress {
    AccountExitKind kind = AccountExitKind::signOut;
    std::string userID;
    // The user's workspaces when the local purge started; a resumed purge uses them.
    std::vector<std::string> workspaceIDs;
    bool localPurgePending = true;
    bool authenticationPending = true;
    bool onboardingPending = true;

    // An exit about to start: every step pending, onboarding only for a sign-out.
    [[nodiscard]] static AccountExitProgress starting(AccountExitKind kind, std::string userID,
                                                      std::vector<std::string> workspaceIDs);

    // Nothing is pending.
    [[nodiscard]] bool isComplete() const;

    bool operator==(const AccountExitProgress&) const = default;
};

// Coded as {"kind", "userID", "workspaceIDs", "localPurgePending", "authenticationPending",
// "onboardingPending"} in that order. Reading finds the keys by name, needs all six with their
// types (the flags as JSON booleans, the kind one of its raw values), ignores other keys and throws
// the JSON library's error otherwise.
void to_json(nlohmann::ordered_json& json, const AccountExitProgress& progress);
void from_json(const nlohmann::ordered_json& json, AccountExitProgress& progress);

}  // namespace quorla::app_composition
