// What the account screen tells analytics; the application passes none.
#pragma once

namespace quorla::ui {

class AuthOnboardingAnalytics {
public:
    virtual ~AuthOnboardingAnalytics() = default;

    // The user chose to continue without an account; main thread.
    virtual void trackContinueWithoutAccount() = 0;
};

}  // namespace quorla::ui
