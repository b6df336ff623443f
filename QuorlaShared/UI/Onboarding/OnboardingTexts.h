// The onboarding screen's catalogue texts and the names that follow from a page, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// `page` is a page's raw value; any other text gives the first page's values.
class OnboardingTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString title(const QString& page, quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString message(const QString& page, quorla::l10n::AppLocale locale) const;
    // "app-shell-onboarding-<raw value>".
    Q_INVOKABLE QString identifier(const QString& page) const;
    // "OnboardingSharing", "OnboardingCloud" or "OnboardingReminders".
    Q_INVOKABLE QString illustrationPrefix(const QString& page) const;
    // Every page's raw value, in page order.
    Q_INVOKABLE QStringList pages() const;

    // "Get started" on the last page, else "Next".
    Q_INVOKABLE QString primaryLabel(const QString& page, quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString existingAccountLabel(quorla::l10n::AppLocale locale) const;
    // The sign-in sheet's title, "Log in".
    Q_INVOKABLE QString loginTitle(quorla::l10n::AppLocale locale) const;
    // The sign-in sheet's word on the local server, "onboarding.googleSignInNeedsCloudConfig".
    Q_INVOKABLE QString googleSignInNeedsCloudConfig(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
