// What the profile avatar controls and the member profile editor ask of C++: their texts, the
// avatar rules, the variant's layout, the counter and the display-name input's settings.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Theme/ThemeValue.h"
#include "UI/Workspace/MembershipAvatarValue.h"
#include "UIKitText/Emoji/EmojiValidatorValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

class WorkspaceProfileViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WorkspaceProfileViewRules(QObject* parent = nullptr);

    // {emojiAvatar, imageAvatar, moreEmoji, profileEdit, createInvitation,
    // invitationWorkspaceNameTitle, invitationProfileTitle, invitationProfileDescription,
    // nameLabel, profileHeading, imagePrivacy, saveProfile, invitationProfileSubmit}.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);

    // WorkspaceProfileAvatarLogic for QML.
    Q_INVOKABLE static bool emojiMode(const quorla::ui::MembershipAvatarValue& avatar,
                                      bool imageSelected);
    Q_INVOKABLE static QStringList shownCandidates(const QStringList& candidates,
                                                   const QStringList& custom, const QString& emoji);
    Q_INVOKABLE static QStringList afterPaletteSelection(const QStringList& custom,
                                                         const QStringList& candidates,
                                                         const QString& picked);
    Q_INVOKABLE static quorla::uikit_text::EmojiValidatorValue emojiValidator();

    // WorkspaceProfileEditorLayout of `invitation` (a workspaceInvitationProfileConfiguration,
    // anything else none) as {title, header, headerDescription, nameSection,
    // profileHeadingSection, profileSections, toolbarSave, invitationButton}: `title` a key of
    // `texts`, `header` one too or empty for no header row.
    Q_INVOKABLE static QVariantMap layout(const QVariant& invitation, bool showSave);
    Q_INVOKABLE static QString displayNameCounterText(const QString& name);
    Q_INVOKABLE static double emojiButtonSize(double lineHeight);

    // "app-shell-workspace-profile-display-name": uncapped, untouched, no hint; Return ends
    // editing; disabled unless `enabled`.
    Q_INVOKABLE static quorla::uikit_text::TextInputConfigurationValue displayNameConfiguration(
        quorla::l10n::AppLocale locale, bool enabled, const quorla::ui::ThemeValue& theme);
};

}  // namespace quorla::ui
