// The labels and colours of the provider buttons, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "DesignTokens/ThemeColorScheme.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Onboarding/FederatedAuthButtonPurpose.h"

namespace quorla::ui {

// `provider` is "apple" or "google"; any other text is taken as "google". The Apple button is
// black on white in the dark scheme and white on black in the light one; the Google button looks
// the same in both, with a border.
class FederatedAuthButtonLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "Sign in with …" for signIn, "Continue with …" for link.
    Q_INVOKABLE QString label(quorla::ui::FederatedAuthButtonPurpose purpose,
                              const QString& provider, quorla::l10n::AppLocale locale) const;
    // The text, template icon and progress colour.
    Q_INVOKABLE QColor foreground(const QString& provider,
                                  quorla::design_tokens::ThemeColorScheme scheme) const;
    Q_INVOKABLE QColor background(const QString& provider,
                                  quorla::design_tokens::ThemeColorScheme scheme) const;
    // Transparent for none.
    Q_INVOKABLE QColor border(const QString& provider) const;
};

}  // namespace quorla::ui
