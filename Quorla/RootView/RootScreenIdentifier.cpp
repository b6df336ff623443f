/*
 * Turns the alternative a RootScreen holds into the identifier of the view shown for it. The
 * choice rests on the alternative's type alone, so payloads such as a user ID or a bootstrap state
 * never change the answer. Several screens share an identifier, so the result cannot be mapped
 * back to one screen.
 */
#include "Quorla/RootView/RootScreenIdentifier.h"

#include <type_traits>
#include <variant>

#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/IOSOnlyIdentifiers.h"

namespace quorla::app {
namespace {

// The root content's own view for a user without workspaces (RootContent.qml).
constexpr std::string_view kNoWorkspaces = "app-shell-no-workspaces";

}  // namespace

std::string_view rootScreenIdentifier(const RootScreen& screen) {
    namespace ids = ui::AppShellIdentifiers;
    return std::visit(
        [](const auto& shown) -> std::string_view {
            using Shown = std::decay_t<decltype(shown)>;
            // The branches test types at compile time, and the last one takes whatever is left: a
            // new alternative without its own branch still compiles and reports the bootstrap
            // screen's identifier.
            if constexpr (std::is_same_v<Shown, RootScreen::Gate>) {
                return ids::clientUpdateGateScreen;
            } else if constexpr (std::is_same_v<Shown, RootScreen::Onboarding>) {
                return ui::IOSOnlyIdentifiers::onboardingScreen;
            } else if constexpr (std::is_same_v<Shown, RootScreen::TaskList>) {
                return ids::taskListScreen;
            } else if constexpr (std::is_same_v<Shown, RootScreen::NoWorkspaces>) {
                return kNoWorkspaces;
            } else if constexpr (std::is_same_v<Shown, RootScreen::Offline> ||
                                 std::is_same_v<Shown, RootScreen::Error>) {
                // Offline and Error give the same identifier; RootScreen::name() tells them apart.
                return ids::bootstrapState;
            } else {
                // The failed onboarding start, the bootstrap and the loading screen.
                return ids::bootstrapScreen;
            }
        },
        screen.value);
}

}  // namespace quorla::app
