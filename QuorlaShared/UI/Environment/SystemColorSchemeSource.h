// The colour scheme the desktop asks applications to draw in.
#pragma once

#include <optional>

#include <QObject>

#include "DesignTokens/ThemeColorScheme.h"

namespace quorla::ui {

// None when the desktop states no preference or cannot be asked. Main thread only.
class SystemColorSchemeSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual std::optional<design_tokens::ThemeColorScheme> colorScheme() const = 0;

Q_SIGNALS:
    // After every real change.
    void colorSchemeChanged();
};

}  // namespace quorla::ui
