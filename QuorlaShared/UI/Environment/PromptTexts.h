// The catalogue texts of the account-link and analytics-consent prompts, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class PromptTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "settings.account.linkLabel", "taskList.menu.cancel", the sharing "linkAccountLabel".
    Q_INVOKABLE QString accountLinkTitle(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString accountLinkCancel(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString accountLinkConfirm(quorla::l10n::AppLocale locale) const;
    // "consent.title", "consent.message", "consent.cancelLabel", "consent.confirmLabel".
    Q_INVOKABLE QString consentTitle(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString consentMessage(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString consentCancel(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString consentConfirm(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
