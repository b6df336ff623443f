// The desktop's colour scheme as a test sets it.
#pragma once

#include <optional>

#include "UI/Environment/SystemColorSchemeSource.h"

namespace quorla::ui::testing {

// Hands back the scheme last set, none at first. A differing value is stored before the change
// signal goes out, so a slot that reads it back sees the new one; an equal value emits nothing.
class FakeColorSchemeSource final : public SystemColorSchemeSource {
    Q_OBJECT

public:
    [[nodiscard]] std::optional<design_tokens::ThemeColorScheme> colorScheme() const override {
        return scheme_;
    }

    void setColorScheme(std::optional<design_tokens::ThemeColorScheme> scheme) {
        if (scheme != scheme_) {
            scheme_ = scheme;
            Q_EMIT colorSchemeChanged();
        }
    }

private:
    std::optional<design_tokens::ThemeColorScheme> scheme_;
};

}  // namespace quorla::ui::testing
