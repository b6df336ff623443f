// The root's sign-out: the environment's sign-out store, its run, and what the root shows or
// finishes after it.
#pragma once

#include <functional>

#include <QCoro/QCoroTask>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::app_composition {
class SignOutStore;
}

namespace quorla::ui {
class NoticeStore;
}

namespace quorla::app {

struct RootSignOutInputs {
    // The environment's sign-out store over the sign-out's local purge; throws when it cannot be
    // built.
    std::function<app_composition::SignOutStore&()> signOutStore;
    ui::NoticeStore* notices = nullptr;
    l10n::AppLocale locale = l10n::fallback;
    // Whether the authentication service still reports a signed-in person.
    std::function<bool()> someoneSignedIn;
    std::function<void()> finishAccountExit;
};

// A store that cannot be built shows the sign-out failure notice and changes nothing else. A
// success finishes the account exit; a plain failure shows its notice (the failure notice for the
// push unregistration, the clean-up notice otherwise) and then resets the store while someone is
// still signed in, or else finishes the exit. Error notices last 4 s.
QCoro::Task<void> runRootSignOut(RootSignOutInputs inputs);

}  // namespace quorla::app
