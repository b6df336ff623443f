/*
 * Creates the record of an account exit, tells when it is finished and converts it to and from
 * JSON. The two conversion functions are found by the JSON library through their names and
 * argument types, and have to agree on the keys, or a written record could not be read back.
 */
#include "AppComposition/AccountExit/AccountExitProgress.h"

#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::app_composition {

AccountExitProgress AccountExitProgress::starting(AccountExitKind kind, std::string userID,
                                                  std::vector<std::string> workspaceIDs) {
    // An account deletion starts with `onboardingPending` false, so its record is complete once
    // two flags are cleared; a sign-out needs all three.
    return {.kind = kind,
            .userID = std::move(userID),
            .workspaceIDs = std::move(workspaceIDs),
            .localPurgePending = true,
            .authenticationPending = true,
            .onboardingPending = kind == AccountExitKind::signOut};
}

bool AccountExitProgress::isComplete() const {
    return !localPurgePending && !authenticationPending && !onboardingPending;
}

void to_json(nlohmann::ordered_json& json, const AccountExitProgress& progress) {
    // The ordered JSON type keeps the keys as listed here, where the library's default type would
    // sort them by name.
    json = nlohmann::ordered_json{
        {"kind", progress.kind},
        {"userID", progress.userID},
        {"workspaceIDs", progress.workspaceIDs},
        {"localPurgePending", progress.localPurgePending},
        {"authenticationPending", progress.authenticationPending},
        {"onboardingPending", progress.onboardingPending},
    };
}

// The record is decoded in full before it is assigned, so a missing key or a wrong type throws and
// leaves `progress` as it was.
void from_json(const nlohmann::ordered_json& json, AccountExitProgress& progress) {
    // get<bool> accepts only JSON booleans, get<std::string> only strings.
    progress = {
        .kind = json.at("kind").get<AccountExitKind>(),
        .userID = json.at("userID").get<std::string>(),
        .workspaceIDs = json.at("workspaceIDs").get<std::vector<std::string>>(),
        .localPurgePending = json.at("localPurgePending").get<bool>(),
        .authenticationPending = json.at("authenticationPending").get<bool>(),
        .onboardingPending = json.at("onboardingPending").get<bool>(),
    };
}

}  // namespace quorla::app_composition
