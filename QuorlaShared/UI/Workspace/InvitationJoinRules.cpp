/*
 * Prepares the join screen's content as a map of ready-to-show strings. The state is first reduced
 * to an InvitationJoinContent, which decides what is shown, and the helpers here then turn its
 * variant into a QML name and its message into localised text. No state is kept between calls, so
 * a change of preview state or locale needs a new call.
 */
#include "UI/Workspace/InvitationJoinRules.h"

#include <string>

#include <QString>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "UI/Workspace/InvitationJoinContent.h"

namespace quorla::ui {

namespace {

// The returned names are the contract with QML, so renaming one means changing the QML that
// compares against it. Loading doubles as the fallback for a value outside the enum.
QString joinRulesVariant(InvitationJoinContent::Variant variant) {
    using Variant = InvitationJoinContent::Variant;
    switch (variant) {
        case Variant::error:
            return QStringLiteral("error");
        case Variant::empty:
            return QStringLiteral("empty");
        case Variant::form:
            return QStringLiteral("form");
        case Variant::loading:
            break;
    }
    return QStringLiteral("loading");
}

// Looks the text up in the catalog for the given locale on each call; `none` gives an empty
// string.
std::string joinRulesMessage(InvitationJoinContent::Message message, l10n::AppLocale locale) {
    using Message = InvitationJoinContent::Message;
    namespace texts = l10n::WorkspaceSharing;
    switch (message) {
        case Message::networkFailed:
            return texts::networkFailed(locale);
        case Message::invitationMissing:
            return texts::invitationMissing(locale);
        case Message::invitationExpired:
            return texts::invitationExpired(locale);
        case Message::invitationUsed:
            return texts::invitationUsed(locale);
        case Message::invitationAlreadyMember:
            return texts::invitationAlreadyMember(locale);
        case Message::none:
            break;
    }
    return {};
}

}  // namespace

InvitationJoinRules::InvitationJoinRules(QObject* parent) : QObject(parent) {}

QVariantMap InvitationJoinRules::content(const InvitationPreviewStateValue& state,
                                         l10n::AppLocale locale) {
    const InvitationJoinContent content = InvitationJoinContent::of(state.state());
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    // The same eight keys are present in every state, with empty strings where a value does not
    // apply, so QML never reads undefined. A failed read, for instance, gives variant "error", the
    // network message and a retry label, while workspaceName and invitedBy stay empty.
    return {
        {QStringLiteral("variant"), joinRulesVariant(content.variant)},
        {QStringLiteral("message"), text(joinRulesMessage(content.message, locale))},
        {QStringLiteral("retryLabel"),
         content.retry ? text(l10n::AppShell::Bootstrap::retryLabel(locale)) : QString()},
        {QStringLiteral("workspaceName"),
         content.form ? text(content.form->workspaceName) : QString()},
        {QStringLiteral("invitedBy"),
         content.form ? text(l10n::WorkspaceSharing::invitedBy(locale, content.form->inviterName))
                      : QString()},
        {QStringLiteral("title"), text(l10n::WorkspaceSharing::joinTitle(locale))},
        {QStringLiteral("joinLabel"), text(l10n::WorkspaceSharing::acceptInvitationLabel(locale))},
        {QStringLiteral("profileHeading"), text(l10n::WorkspaceSharing::profileHeading(locale))},
    };
}

}  // namespace quorla::ui
