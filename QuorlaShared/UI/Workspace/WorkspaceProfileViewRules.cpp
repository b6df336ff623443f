/*
 * Carries the C++ rules for profile avatars and the profile editor over to QML, converting
 * strings, lists and enums on the way in and out. The functions keep no state, so QML has to call
 * them again when an argument changes. The title and header that `layout` returns are keys into
 * the map from `texts`, so both must spell them alike.
 */
#include "UI/Workspace/WorkspaceProfileViewRules.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Workspace/WorkspaceInvitationProfileConfiguration.h"
#include "UI/Workspace/WorkspaceProfileAvatarLogic.h"
#include "UI/Workspace/WorkspaceProfileEditorLayout.h"

namespace quorla::ui {

namespace {

// Order and duplicates are kept. The text passes through UTF-8, so an emoji such as U+1F600, two
// UTF-16 units in a QString, becomes four bytes here and comes back unchanged through
// `profileRulesList`.
std::vector<std::string> profileRulesStrings(const QStringList& list) {
    std::vector<std::string> strings;
    strings.reserve(list.size());
    for (const QString& each : list) {
        strings.push_back(each.toStdString());
    }
    return strings;
}

QStringList profileRulesList(const std::vector<std::string>& strings) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(strings.size()));
    for (const std::string& each : strings) {
        list.push_back(QString::fromStdString(each));
    }
    return list;
}

// Title::createInvitation, for example, becomes "createInvitation", under which `texts` holds the
// label. There is no default label, so a compiler that checks switches can report a new
// enumerator; until it has a case of its own it would be titled as the profile edit.
QString profileTitleKey(WorkspaceProfileEditorLayout::Title title) {
    switch (title) {
        case WorkspaceProfileEditorLayout::Title::createInvitation:
            return QStringLiteral("createInvitation");
        case WorkspaceProfileEditorLayout::Title::profileEdit:
            break;
    }
    return QStringLiteral("profileEdit");
}

// The keys differ from the enumerator names in places: workspaceNameFirst gives
// "invitationWorkspaceNameTitle". Header::none leaves the switch and yields an empty string, which
// is no key of `texts`.
QString profileHeaderKey(WorkspaceProfileEditorLayout::Header header) {
    using Header = WorkspaceProfileEditorLayout::Header;
    switch (header) {
        case Header::workspaceNameFirst:
            return QStringLiteral("invitationWorkspaceNameTitle");
        case Header::invitationProfile:
            return QStringLiteral("invitationProfileTitle");
        case Header::createInvitation:
            return QStringLiteral("createInvitation");
        case Header::none:
            break;
    }
    return {};
}

}  // namespace

WorkspaceProfileViewRules::WorkspaceProfileViewRules(QObject* parent) : QObject(parent) {}

// QML sees the map as an object and finds each text by its key. A key renamed here but not in its
// users raises no error on this side: the lookup there just gives undefined. Keys that
// `profileTitleKey` and `profileHeaderKey` return must stay in the map.
QVariantMap WorkspaceProfileViewRules::texts(l10n::AppLocale locale) {
    namespace texts = l10n::WorkspaceSharing;
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    return {
        {QStringLiteral("emojiAvatar"), text(texts::emojiAvatarLabel(locale))},
        {QStringLiteral("imageAvatar"), text(texts::imageAvatarLabel(locale))},
        {QStringLiteral("moreEmoji"), text(texts::moreEmojiLabel(locale))},
        {QStringLiteral("profileEdit"), text(texts::profileEditLabel(locale))},
        {QStringLiteral("createInvitation"), text(texts::createInvitationLabel(locale))},
        {QStringLiteral("invitationWorkspaceNameTitle"),
         text(texts::invitationWorkspaceNameTitle(locale))},
        {QStringLiteral("invitationProfileTitle"), text(texts::invitationProfileTitle(locale))},
        {QStringLiteral("invitationProfileDescription"),
         text(texts::invitationProfileDescription(locale))},
        {QStringLiteral("nameLabel"), text(texts::nameLabel(locale))},
        {QStringLiteral("profileHeading"), text(texts::profileHeading(locale))},
        {QStringLiteral("imagePrivacy"), text(texts::imagePrivacy(locale))},
        {QStringLiteral("saveProfile"), text(texts::saveProfileLabel(locale))},
        {QStringLiteral("invitationProfileSubmit"), text(texts::invitationProfileSubmit(locale))},
    };
}

bool WorkspaceProfileViewRules::emojiMode(const MembershipAvatarValue& avatar, bool imageSelected) {
    return WorkspaceProfileAvatarLogic::emojiMode(avatar.avatar(), imageSelected);
}

QStringList WorkspaceProfileViewRules::shownCandidates(const QStringList& candidates,
                                                       const QStringList& custom,
                                                       const QString& emoji) {
    return profileRulesList(WorkspaceProfileAvatarLogic::shownCandidates(
        profileRulesStrings(candidates), profileRulesStrings(custom), emoji.toStdString()));
}

// `custom` comes before `candidates` here, the reverse of `shownCandidates`. Both are string
// lists, so swapped arguments would compile and run without complaint.
QStringList WorkspaceProfileViewRules::afterPaletteSelection(const QStringList& custom,
                                                             const QStringList& candidates,
                                                             const QString& picked) {
    return profileRulesList(WorkspaceProfileAvatarLogic::afterPaletteSelection(
        profileRulesStrings(custom), profileRulesStrings(candidates), picked.toStdString()));
}

uikit_text::EmojiValidatorValue WorkspaceProfileViewRules::emojiValidator() {
    // The function itself is passed on, not a result, so the holder of the value can apply the
    // same emoji rule to whatever text it gets later.
    return uikit_text::EmojiValidatorValue(&WorkspaceProfileAvatarLogic::isValidEmoji);
}

QVariantMap WorkspaceProfileViewRules::layout(const QVariant& invitation, bool showSave) {
    std::optional<WorkspaceInvitationProfileShape> shape;
    // The type must match exactly. Calling value() on undefined, null or another type would give a
    // default configuration, and its shape would then be taken for a real invitation. With the
    // check, such input leaves `shape` empty and the layout is the one without an invitation.
    if (invitation.metaType() == QMetaType::fromType<WorkspaceInvitationProfileConfiguration>()) {
        shape = invitation.value<WorkspaceInvitationProfileConfiguration>().shape();
    }
    const WorkspaceProfileEditorLayout layout = WorkspaceProfileEditorLayout::of(shape, showSave);
    return {
        {QStringLiteral("title"), profileTitleKey(layout.title)},
        {QStringLiteral("header"), profileHeaderKey(layout.header)},
        {QStringLiteral("headerDescription"), layout.headerDescription},
        {QStringLiteral("nameSection"), layout.nameSection},
        {QStringLiteral("profileHeadingSection"), layout.profileHeadingSection},
        {QStringLiteral("profileSections"), layout.profileSections},
        {QStringLiteral("toolbarSave"), layout.toolbarSave},
        {QStringLiteral("invitationButton"), layout.invitationButton},
    };
}

QString WorkspaceProfileViewRules::displayNameCounterText(const QString& name) {
    // The `ui::` is needed: inside the class the plain name finds this method first and hides the
    // free function, which takes a standard string.
    return QString::fromStdString(ui::displayNameCounterText(name.toStdString()));
}

double WorkspaceProfileViewRules::emojiButtonSize(double lineHeight) {
    // Without `ui::` this would call itself with the same double and never end.
    return ui::emojiButtonSize(lineHeight);
}

uikit_text::TextInputConfigurationValue WorkspaceProfileViewRules::displayNameConfiguration(
    l10n::AppLocale locale, bool enabled, const ThemeValue& theme) {
    // Settings not assigned below keep the defaults of TextInputConfiguration. The locale, the
    // enabled flag and the theme are read as passed, so a change to one of them reaches the input
    // only through another call.
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = l10n::WorkspaceSharing::displayNamePlaceholder(locale);
    // The explicit conversion builds a string of the configuration's own from the shared
    // identifier constant.
    configuration.accessibilityIdentifier =
        std::string(AppShellIdentifiers::workspaceProfileDisplayName);
    configuration.accessibilityLabel = l10n::WorkspaceSharing::displayNameLabel(locale);
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    // Capitalization and correction are both off, so the keyboard does not alter a name as it is
    // typed.
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::none;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::no;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.isEnabled = enabled;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme.theme().colors;
    // The local is not used again, so its strings are moved into the value instead of copied.
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

}  // namespace quorla::ui
