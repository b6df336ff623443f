/*
 * Hands the identifier texts of the C++ identifier classes to QML as QString and QVariantMap.
 * Fixed texts are grouped into one map per area, built on the first call and kept for the life of
 * the process. Texts that depend on an ID, a position, a raw value or a base are built anew on
 * each call. Both kinds pass through qmlText, which copies the UTF-8 text into a QString, so
 * nothing returned refers to the memory it was read from. The methods read no member of the
 * object, and settings choices that do not parse give an empty string.
 */
#include "UI/Components/Identifiers.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeMode.h"
#include "Domain/Core/RawValue.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionIdentifiers.h"
#include "UI/DisplaySettings/DisplayLocalePreference.h"
#include "UI/Identifiers/AIExtractionIdentifiers.h"
#include "UI/Identifiers/AppInputIdentifiers.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/AppStateViewIdentifiers.h"
#include "UI/Identifiers/IOSOnlyIdentifiers.h"
#include "UI/Identifiers/LegacyMigrationIdentifiers.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"
#include "UI/Identifiers/ShareTaskIdentifiers.h"
#include "UI/Identifiers/TaskAvatarIdentifiers.h"
#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/Identifiers/TaskRowIdentifiers.h"
#include "UI/Settings/FontSettingsIdentifiers.h"
#include "UI/Settings/SettingsAccountIdentifiers.h"

namespace quorla::ui {
namespace {

using NamedIdentifier = std::pair<const char*, std::string_view>;

// Copies the text, which is what lets callers pass a view of a temporary std::string: the
// temporary lasts until the end of the calling expression, and by then the QString owns its own
// characters. Bytes that are not valid UTF-8 become replacement characters rather than an error.
QString qmlText(std::string_view text) {
    // The length goes along because a string_view need not end in a zero byte; without it fromUtf8
    // would read on to the next zero. The cast is there because qsizetype is signed and size() is
    // not.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The entries hold views, not text, so whatever they point to must live until this returns. Each
// text is copied into the map before that, which makes it valid to list temporaries in the braces
// of the call, but not to store the entries first and call later. The result is a QMap, so
// iterating it goes by key and not by the order of the list.
QVariantMap catalogueMap(std::initializer_list<NamedIdentifier> entries) {
    QVariantMap map;
    for (const auto& [name, identifier] : entries) {
        // A name listed twice raises no error: insert replaces the earlier value, so the later
        // entry wins. Names are read as Latin-1, which is enough for the plain ASCII literals used
        // as keys here. The QString turns into a QVariant implicitly.
        map.insert(QString::fromLatin1(name), qmlText(identifier));
    }
    return map;
}

// For builders that take one text. The builder is taken by value and its type deduced, so a static
// function (as a pointer) and a callable object both work, and it may return a std::string or a
// view. The argument is not checked: an empty or unknown one still reaches the builder, unlike in
// builtFromRawValue, which rejects what it cannot parse.
template <class Builder>
QString builtFromText(Builder build, const QString& argument) {
    // Kept as one expression on purpose: the std::string made from the argument lives until
    // qmlText has copied the result, so even a builder that returned a view into its argument
    // would be read in time. Splitting it so that the view is stored first would lose that
    // guarantee.
    return qmlText(build(argument.toStdString()));
}

// The builder of a settings choice given by its raw value; empty for an unknown one.
template <class Choice, class Builder>
QString builtFromRawValue(Builder build, const QString& rawValue) {
    // Choice cannot be deduced from the arguments, so callers name it and leave Builder to
    // deduction. The raw value is parsed first, since the builder takes the typed choice and not
    // its text.
    const std::optional<Choice> choice = domain::fromRawValue<Choice>(rawValue.toStdString());
    // The builder runs only for a parsed choice, as dereferencing an empty optional is undefined.
    // The other branch gives a null QString, which also tests as empty, so a caller can detect an
    // unknown value with isEmpty().
    return choice ? qmlText(build(*choice)) : QString();
}

}  // namespace

// Sets up nothing beyond the parent: the methods below work from their arguments and from
// function-local statics, so it makes no difference which instance they are called on.
Identifiers::Identifiers(QObject* parent) : QObject(parent) {}

// The fixed texts of the AI extraction area. Those that belong to one candidate, image or subtask
// are not in the map; the aiExtraction... methods further down build them from a position. A new
// constant has to be added to this list by hand before it can be read from the map.
QVariantMap Identifiers::aiExtraction() {
    // A function-local static: the first call fills it, later calls skip the work, and C++ makes a
    // second thread wait while the first one initialises it. The other argument-free catalogues
    // follow the same pattern. It fits them because their entries do not depend on any input; the
    // methods that take a base must not do this, or the first base would be returned for all later
    // ones.
    static const QVariantMap map = catalogueMap({
        {"composerCard", AIExtractionIdentifiers::composerCard},
        {"open", AIExtractionIdentifiers::open},
        {"screen", AIExtractionIdentifiers::screen},
        {"close", AIExtractionIdentifiers::close},
        {"text", AIExtractionIdentifiers::text},
        {"paste", AIExtractionIdentifiers::paste},
        {"photo", AIExtractionIdentifiers::photo},
        {"file", AIExtractionIdentifiers::file},
        {"extract", AIExtractionIdentifiers::extract},
        {"addWithoutConfirmation", AIExtractionIdentifiers::addWithoutConfirmation},
        {"remaining", AIExtractionIdentifiers::remaining},
        {"monthlyReset", AIExtractionIdentifiers::monthlyReset},
        {"processing", AIExtractionIdentifiers::processing},
        {"cancel", AIExtractionIdentifiers::cancel},
        {"empty", AIExtractionIdentifiers::empty},
        {"sourceImage", AIExtractionIdentifiers::sourceImage},
        {"destination", AIExtractionIdentifiers::destination},
        {"assignees", AIExtractionIdentifiers::assignees},
        {"add", AIExtractionIdentifiers::add},
        {"editor", AIExtractionIdentifiers::editor},
        {"editorTitle", AIExtractionIdentifiers::editorTitle},
        {"editorMemo", AIExtractionIdentifiers::editorMemo},
        {"editorDue", AIExtractionIdentifiers::editorDue},
        {"editorSubtaskDraft", AIExtractionIdentifiers::editorSubtaskDraft},
        {"editorDone", AIExtractionIdentifiers::editorDone},
        {"imageGrid", AIExtractionIdentifiers::imageGrid},
        {"imageAdd", AIExtractionIdentifiers::imageAdd},
        {"sourceViewer", AIExtractionIdentifiers::sourceViewer},
        {"sourceClose", AIExtractionIdentifiers::sourceClose},
        {"camera", AIExtractionIdentifiers::camera},
        {"pasteText", AIExtractionIdentifiers::pasteText},
    });
    // Returned by value, yet cheap: QMap is implicitly shared, so this copies a reference to the
    // data and not the entries. A caller that changes its copy detaches it first, and the kept map
    // stays as it was built.
    return map;
}

// One flat map for many screens, so the keys carry the screen's name in front to stay distinct;
// two equal keys would silently leave just the later one. Read from QML, a key that is not in the
// map gives undefined and no error, so renaming a key here means changing its users as well. The
// keys ending in Prefix give a bare text, while whole identifiers for one row come from the
// methods that take an ID.
QVariantMap Identifiers::appShell() {
    // Some members listed here are used twice: settingsTheme, settingsPalette, settingsLocale and
    // taskDetailSubtask are converted to a string_view in this list and called as builders further
    // down. Their type therefore has to keep both the conversion and the call; dropping either one
    // breaks the build in this file.
    static const QVariantMap map = catalogueMap({
        {"bootstrapScreen", AppShellIdentifiers::bootstrapScreen},
        {"bootstrapState", AppShellIdentifiers::bootstrapState},
        {"clientUpdateGateScreen", AppShellIdentifiers::clientUpdateGateScreen},
        {"clientUpdateGateState", AppShellIdentifiers::clientUpdateGateState},
        {"authScreen", AppShellIdentifiers::authScreen},
        {"authStatus", AppShellIdentifiers::authStatus},
        {"authContinue", AppShellIdentifiers::authContinue},
        {"authApple", AppShellIdentifiers::authApple},
        {"authGoogle", AppShellIdentifiers::authGoogle},
        {"accountRegistrationBanner", AppShellIdentifiers::accountRegistrationBanner},
        {"openLists", AppShellIdentifiers::openLists},
        {"openSearch", AppShellIdentifiers::openSearch},
        {"openSettings", AppShellIdentifiers::openSettings},
        {"openSupport", AppShellIdentifiers::openSupport},
        {"openFeedback", AppShellIdentifiers::openFeedback},
        {"openUsageTips", AppShellIdentifiers::openUsageTips},
        {"openAIConnectionGuide", AppShellIdentifiers::openAIConnectionGuide},
        {"announcementBalloon", AppShellIdentifiers::announcementBalloon},
        {"announcementsScreen", AppShellIdentifiers::announcementsScreen},
        {"announcementsState", AppShellIdentifiers::announcementsState},
        {"listsScreen", AppShellIdentifiers::listsScreen},
        {"listsCreateName", AppShellIdentifiers::listsCreateName},
        {"listsCreate", AppShellIdentifiers::listsCreate},
        {"listsRenameName", AppShellIdentifiers::listsRenameName},
        {"listsClose", AppShellIdentifiers::listsClose},
        {"listsNotice", AppShellIdentifiers::listsNotice},
        {"searchScreen", AppShellIdentifiers::searchScreen},
        {"searchInput", AppShellIdentifiers::searchInput},
        {"searchResults", AppShellIdentifiers::searchResults},
        {"searchEmpty", AppShellIdentifiers::searchEmpty},
        {"searchState", AppShellIdentifiers::searchState},
        {"settingsScreen", AppShellIdentifiers::settingsScreen},
        {"usageTipsScreen", AppShellIdentifiers::usageTipsScreen},
        {"settingsTheme", AppShellIdentifiers::settingsTheme},
        {"settingsPalette", AppShellIdentifiers::settingsPalette},
        {"settingsLocale", AppShellIdentifiers::settingsLocale},
        {"settingsAccent", AppShellIdentifiers::settingsAccent},
        {"settingsAttachmentCache", AppShellIdentifiers::settingsAttachmentCache},
        {"settingsCacheRetry", AppShellIdentifiers::settingsCacheRetry},
        {"settingsCacheClear", AppShellIdentifiers::settingsCacheClear},
        {"settingsProductAnalytics", AppShellIdentifiers::settingsProductAnalytics},
        {"settingsAnalyticsRetry", AppShellIdentifiers::settingsAnalyticsRetry},
        {"settingsAdvertisingPrivacy", AppShellIdentifiers::settingsAdvertisingPrivacy},
        {"settingsDeleteAccount", AppShellIdentifiers::settingsDeleteAccount},
        {"settingsDeleteAccountConfirm", AppShellIdentifiers::settingsDeleteAccountConfirm},
        {"settingsDeleteAccountCancel", AppShellIdentifiers::settingsDeleteAccountCancel},
        {"supportScreen", AppShellIdentifiers::supportScreen},
        {"supportMessage", AppShellIdentifiers::supportMessage},
        {"supportEmail", AppShellIdentifiers::supportEmail},
        {"supportSubmit", AppShellIdentifiers::supportSubmit},
        {"supportDone", AppShellIdentifiers::supportDone},
        {"supportNotice", AppShellIdentifiers::supportNotice},
        {"taskListScreen", AppShellIdentifiers::taskListScreen},
        {"taskListTasks", AppShellIdentifiers::taskListTasks},
        {"taskListTasksTabs", AppShellIdentifiers::taskListTasksTabs},
        {"taskListTasksList", AppShellIdentifiers::taskListTasksList},
        {"taskListTasksState", AppShellIdentifiers::taskListTasksState},
        {"taskListTasksMenu", AppShellIdentifiers::taskListTasksMenu},
        {"taskListTodayTab", AppShellIdentifiers::taskListTodayTab},
        {"taskListDestinations", AppShellIdentifiers::taskListDestinations},
        {"taskListWorkspaceMenu", AppShellIdentifiers::taskListWorkspaceMenu},
        {"taskListCreate", AppShellIdentifiers::taskListCreate},
        {"taskListCreateTitle", AppShellIdentifiers::taskListCreateTitle},
        {"taskListCreateTitleError", AppShellIdentifiers::taskListCreateTitleError},
        {"taskListQuickDue", AppShellIdentifiers::taskListQuickDue},
        {"taskListNotice", AppShellIdentifiers::taskListNotice},
        {"taskRowPrefix", AppShellIdentifiers::taskRowPrefix},
        {"listRowPrefix", AppShellIdentifiers::listRowPrefix},
        {"workspaceChoicePrefix", AppShellIdentifiers::workspaceChoicePrefix},
        {"taskDetailScreen", AppShellIdentifiers::taskDetailScreen},
        {"taskDetailClose", AppShellIdentifiers::taskDetailClose},
        {"taskDetailMore", AppShellIdentifiers::taskDetailMore},
        {"taskDetailPinned", AppShellIdentifiers::taskDetailPinned},
        {"taskDetailDelete", AppShellIdentifiers::taskDetailDelete},
        {"taskDetailMove", AppShellIdentifiers::taskDetailMove},
        {"taskDetailDeleteCancel", AppShellIdentifiers::taskDetailDeleteCancel},
        {"taskDetailDeleteConfirm", AppShellIdentifiers::taskDetailDeleteConfirm},
        {"taskDetailChildMenuDelete", AppShellIdentifiers::taskDetailChildMenuDelete},
        {"taskDetailMissing", AppShellIdentifiers::taskDetailMissing},
        {"taskDetailNotice", AppShellIdentifiers::taskDetailNotice},
        {"taskDetailStatus", AppShellIdentifiers::taskDetailStatus},
        {"taskDetailTitle", AppShellIdentifiers::taskDetailTitle},
        {"taskDetailNote", AppShellIdentifiers::taskDetailNote},
        {"taskDetailGuideImage", AppShellIdentifiers::taskDetailGuideImage},
        {"taskDetailCreatedBy", AppShellIdentifiers::taskDetailCreatedBy},
        {"taskDetailAddDue", AppShellIdentifiers::taskDetailAddDue},
        {"taskDetailDueDate", AppShellIdentifiers::taskDetailDueDate},
        {"taskDetailDueTime", AppShellIdentifiers::taskDetailDueTime},
        {"taskDetailReminder", AppShellIdentifiers::taskDetailReminder},
        {"taskDetailRecurrence", AppShellIdentifiers::taskDetailRecurrence},
        {"taskDetailScheduleDone", AppShellIdentifiers::taskDetailScheduleDone},
        {"taskDetailRecurrenceDone", AppShellIdentifiers::taskDetailRecurrenceDone},
        {"taskDetailClearDue", AppShellIdentifiers::taskDetailClearDue},
        {"taskDetailAssignees", AppShellIdentifiers::taskDetailAssignees},
        {"taskDetailAssigneesDone", AppShellIdentifiers::taskDetailAssigneesDone},
        {"taskDetailAssigneesInviteMembers", AppShellIdentifiers::taskDetailAssigneesInviteMembers},
        {"taskDetailSubtask", AppShellIdentifiers::taskDetailSubtask},
        {"taskDetailSubtaskList", AppShellIdentifiers::taskDetailSubtaskList},
        {"taskDetailComment", AppShellIdentifiers::taskDetailComment},
        {"taskDetailCommentSubmit", AppShellIdentifiers::taskDetailCommentSubmit},
        {"taskDetailAttachment", AppShellIdentifiers::taskDetailAttachment},
        {"taskDetailAttachmentUpload", AppShellIdentifiers::taskDetailAttachmentUpload},
        {"taskDetailAttachmentUploadPhotoLibrary",
         AppShellIdentifiers::taskDetailAttachmentUploadPhotoLibrary},
        {"taskDetailAttachmentUploadFiles", AppShellIdentifiers::taskDetailAttachmentUploadFiles},
        {"taskDetailAttachmentUploadCancel", AppShellIdentifiers::taskDetailAttachmentUploadCancel},
        {"taskDetailAttachmentViewCancel", AppShellIdentifiers::taskDetailAttachmentViewCancel},
        {"taskDetailAttachmentDeleteCancel", AppShellIdentifiers::taskDetailAttachmentDeleteCancel},
        {"taskDetailAttachmentDeleteConfirm",
         AppShellIdentifiers::taskDetailAttachmentDeleteConfirm},
        {"taskDetailAttachmentViewer", AppShellIdentifiers::taskDetailAttachmentViewer},
        {"taskDetailAttachmentViewerClose", AppShellIdentifiers::taskDetailAttachmentViewerClose},
        {"taskDetailAttachmentViewerShare", AppShellIdentifiers::taskDetailAttachmentViewerShare},
        {"openNewWorkspace", AppShellIdentifiers::openNewWorkspace},
        {"newWorkspaceScreen", AppShellIdentifiers::newWorkspaceScreen},
        {"newWorkspaceClose", AppShellIdentifiers::newWorkspaceClose},
        {"newWorkspaceCreateChoice", AppShellIdentifiers::newWorkspaceCreateChoice},
        {"newWorkspaceCreateScreen", AppShellIdentifiers::newWorkspaceCreateScreen},
        {"newWorkspaceCreate", AppShellIdentifiers::newWorkspaceCreate},
        {"newWorkspacePersonal", AppShellIdentifiers::newWorkspacePersonal},
        {"newWorkspaceJoin", AppShellIdentifiers::newWorkspaceJoin},
        {"newWorkspaceJoinScreen", AppShellIdentifiers::newWorkspaceJoinScreen},
        {"invitationWorkspaceName", AppShellIdentifiers::invitationWorkspaceName},
        {"invitationOwner", AppShellIdentifiers::invitationOwner},
        {"invitationOwnerAvatar", AppShellIdentifiers::invitationOwnerAvatar},
        {"workspaceInvitationProfileTitle", AppShellIdentifiers::workspaceInvitationProfileTitle},
        {"workspaceInvitationProfileDescription",
         AppShellIdentifiers::workspaceInvitationProfileDescription},
        {"openWorkspaceSettings", AppShellIdentifiers::openWorkspaceSettings},
        {"workspaceSettingsScreen", AppShellIdentifiers::workspaceSettingsScreen},
        {"workspaceName", AppShellIdentifiers::workspaceName},
        {"workspaceRename", AppShellIdentifiers::workspaceRename},
        {"workspaceSettingsMembers", AppShellIdentifiers::workspaceSettingsMembers},
        {"workspaceSettingsPendingMembers", AppShellIdentifiers::workspaceSettingsPendingMembers},
        {"workspaceSettingsPendingMembersShare",
         AppShellIdentifiers::workspaceSettingsPendingMembersShare},
        {"workspaceSettingsInvite", AppShellIdentifiers::workspaceSettingsInvite},
        {"workspaceMemberRemoveConfirm", AppShellIdentifiers::workspaceMemberRemoveConfirm},
        {"workspaceProfileEdit", AppShellIdentifiers::workspaceProfileEdit},
        {"workspaceProfileDisplayName", AppShellIdentifiers::workspaceProfileDisplayName},
        {"workspaceProfileCurrentAvatar", AppShellIdentifiers::workspaceProfileCurrentAvatar},
        {"workspaceProfileEmojiAvatar", AppShellIdentifiers::workspaceProfileEmojiAvatar},
        {"workspaceProfileMoreEmoji", AppShellIdentifiers::workspaceProfileMoreEmoji},
        {"workspaceProfileImageAvatar", AppShellIdentifiers::workspaceProfileImageAvatar},
        {"workspaceProfileEmoji", AppShellIdentifiers::workspaceProfileEmoji},
        {"workspaceProfileSave", AppShellIdentifiers::workspaceProfileSave},
        {"workspaceProfileClose", AppShellIdentifiers::workspaceProfileClose},
        {"legacyMigrationClose", AppShellIdentifiers::legacyMigrationClose},
        {"legacyMigrationPendingMembers", AppShellIdentifiers::legacyMigrationPendingMembers},
        {"legacyMigrationPendingMembersShare",
         AppShellIdentifiers::legacyMigrationPendingMembersShare},
    });
    // The keys announcementsScreen, announcementsState, workspaceMemberRemoveConfirm and
    // workspaceProfileClose also exist in iosOnly(), filled from other constants. Merging the two
    // maps would make one of the values replace the other.
    return map;
}

// Short keys such as screen and close recur in several catalogues, so a key means something only
// together with the map it is read from. The identifiers for one task or one member come from the
// batchAssignees... methods, which need IDs.
QVariantMap Identifiers::batchAssignees() {
    static const QVariantMap map = catalogueMap({
        {"screen", BatchAssigneeSelectionIdentifiers::screen},
        {"close", BatchAssigneeSelectionIdentifiers::close},
        {"individualDone", BatchAssigneeSelectionIdentifiers::individualDone},
        {"inviteMembers", BatchAssigneeSelectionIdentifiers::inviteMembers},
    });
    return map;
}

// The parts of nine state views, seven for each. A key is the view's key in appShell() followed by
// the part: searchEmpty with Title gives searchEmptyTitle, and the parts are Indicator, Icon,
// Title, Message, Actions, PrimaryAction and SecondaryAction. The view's own identifier is not
// repeated here, it stays in appShell(). A view added to this list needs its seven entries written
// out, as nothing generates them.
QVariantMap Identifiers::stateView() {
    static const QVariantMap map = catalogueMap({
        {"bootstrapStateIndicator", AppShellIdentifiers::StateView::bootstrapStateIndicator},
        {"bootstrapStateIcon", AppShellIdentifiers::StateView::bootstrapStateIcon},
        {"bootstrapStateTitle", AppShellIdentifiers::StateView::bootstrapStateTitle},
        {"bootstrapStateMessage", AppShellIdentifiers::StateView::bootstrapStateMessage},
        {"bootstrapStateActions", AppShellIdentifiers::StateView::bootstrapStateActions},
        {"bootstrapStatePrimaryAction",
         AppShellIdentifiers::StateView::bootstrapStatePrimaryAction},
        {"bootstrapStateSecondaryAction",
         AppShellIdentifiers::StateView::bootstrapStateSecondaryAction},
        {"clientUpdateGateStateIndicator",
         AppShellIdentifiers::StateView::clientUpdateGateStateIndicator},
        {"clientUpdateGateStateIcon", AppShellIdentifiers::StateView::clientUpdateGateStateIcon},
        {"clientUpdateGateStateTitle", AppShellIdentifiers::StateView::clientUpdateGateStateTitle},
        {"clientUpdateGateStateMessage",
         AppShellIdentifiers::StateView::clientUpdateGateStateMessage},
        {"clientUpdateGateStateActions",
         AppShellIdentifiers::StateView::clientUpdateGateStateActions},
        {"clientUpdateGateStatePrimaryAction",
         AppShellIdentifiers::StateView::clientUpdateGateStatePrimaryAction},
        {"clientUpdateGateStateSecondaryAction",
         AppShellIdentifiers::StateView::clientUpdateGateStateSecondaryAction},
        {"taskListTasksStateIndicator",
         AppShellIdentifiers::StateView::taskListTasksStateIndicator},
        {"taskListTasksStateIcon", AppShellIdentifiers::StateView::taskListTasksStateIcon},
        {"taskListTasksStateTitle", AppShellIdentifiers::StateView::taskListTasksStateTitle},
        {"taskListTasksStateMessage", AppShellIdentifiers::StateView::taskListTasksStateMessage},
        {"taskListTasksStateActions", AppShellIdentifiers::StateView::taskListTasksStateActions},
        {"taskListTasksStatePrimaryAction",
         AppShellIdentifiers::StateView::taskListTasksStatePrimaryAction},
        {"taskListTasksStateSecondaryAction",
         AppShellIdentifiers::StateView::taskListTasksStateSecondaryAction},
        {"searchStateIndicator", AppShellIdentifiers::StateView::searchStateIndicator},
        {"searchStateIcon", AppShellIdentifiers::StateView::searchStateIcon},
        {"searchStateTitle", AppShellIdentifiers::StateView::searchStateTitle},
        {"searchStateMessage", AppShellIdentifiers::StateView::searchStateMessage},
        {"searchStateActions", AppShellIdentifiers::StateView::searchStateActions},
        {"searchStatePrimaryAction", AppShellIdentifiers::StateView::searchStatePrimaryAction},
        {"searchStateSecondaryAction", AppShellIdentifiers::StateView::searchStateSecondaryAction},
        {"searchEmptyIndicator", AppShellIdentifiers::StateView::searchEmptyIndicator},
        {"searchEmptyIcon", AppShellIdentifiers::StateView::searchEmptyIcon},
        {"searchEmptyTitle", AppShellIdentifiers::StateView::searchEmptyTitle},
        {"searchEmptyMessage", AppShellIdentifiers::StateView::searchEmptyMessage},
        {"searchEmptyActions", AppShellIdentifiers::StateView::searchEmptyActions},
        {"searchEmptyPrimaryAction", AppShellIdentifiers::StateView::searchEmptyPrimaryAction},
        {"searchEmptySecondaryAction", AppShellIdentifiers::StateView::searchEmptySecondaryAction},
        {"taskDetailMissingIndicator", AppShellIdentifiers::StateView::taskDetailMissingIndicator},
        {"taskDetailMissingIcon", AppShellIdentifiers::StateView::taskDetailMissingIcon},
        {"taskDetailMissingTitle", AppShellIdentifiers::StateView::taskDetailMissingTitle},
        {"taskDetailMissingMessage", AppShellIdentifiers::StateView::taskDetailMissingMessage},
        {"taskDetailMissingActions", AppShellIdentifiers::StateView::taskDetailMissingActions},
        {"taskDetailMissingPrimaryAction",
         AppShellIdentifiers::StateView::taskDetailMissingPrimaryAction},
        {"taskDetailMissingSecondaryAction",
         AppShellIdentifiers::StateView::taskDetailMissingSecondaryAction},
        {"workspaceSettingsScreenIndicator",
         AppShellIdentifiers::StateView::workspaceSettingsScreenIndicator},
        {"workspaceSettingsScreenIcon",
         AppShellIdentifiers::StateView::workspaceSettingsScreenIcon},
        {"workspaceSettingsScreenTitle",
         AppShellIdentifiers::StateView::workspaceSettingsScreenTitle},
        {"workspaceSettingsScreenMessage",
         AppShellIdentifiers::StateView::workspaceSettingsScreenMessage},
        {"workspaceSettingsScreenActions",
         AppShellIdentifiers::StateView::workspaceSettingsScreenActions},
        {"workspaceSettingsScreenPrimaryAction",
         AppShellIdentifiers::StateView::workspaceSettingsScreenPrimaryAction},
        {"workspaceSettingsScreenSecondaryAction",
         AppShellIdentifiers::StateView::workspaceSettingsScreenSecondaryAction},
        {"supportScreenIndicator", AppShellIdentifiers::StateView::supportScreenIndicator},
        {"supportScreenIcon", AppShellIdentifiers::StateView::supportScreenIcon},
        {"supportScreenTitle", AppShellIdentifiers::StateView::supportScreenTitle},
        {"supportScreenMessage", AppShellIdentifiers::StateView::supportScreenMessage},
        {"supportScreenActions", AppShellIdentifiers::StateView::supportScreenActions},
        {"supportScreenPrimaryAction", AppShellIdentifiers::StateView::supportScreenPrimaryAction},
        {"supportScreenSecondaryAction",
         AppShellIdentifiers::StateView::supportScreenSecondaryAction},
        {"newWorkspaceJoinScreenIndicator",
         AppShellIdentifiers::StateView::newWorkspaceJoinScreenIndicator},
        {"newWorkspaceJoinScreenIcon", AppShellIdentifiers::StateView::newWorkspaceJoinScreenIcon},
        {"newWorkspaceJoinScreenTitle",
         AppShellIdentifiers::StateView::newWorkspaceJoinScreenTitle},
        {"newWorkspaceJoinScreenMessage",
         AppShellIdentifiers::StateView::newWorkspaceJoinScreenMessage},
        {"newWorkspaceJoinScreenActions",
         AppShellIdentifiers::StateView::newWorkspaceJoinScreenActions},
        {"newWorkspaceJoinScreenPrimaryAction",
         AppShellIdentifiers::StateView::newWorkspaceJoinScreenPrimaryAction},
        {"newWorkspaceJoinScreenSecondaryAction",
         AppShellIdentifiers::StateView::newWorkspaceJoinScreenSecondaryAction},
    });
    // For a state view that is not one of these nine, appStateView() builds the same seven parts
    // from a base, under keys without the view's name and together with root and details.
    return map;
}

// The fixed texts of the task list and its composer, read from TaskListIdentifiers. The
// taskList... keys of appShell() come from AppShellIdentifiers and are not repeated here, so a
// view may need both maps. Rows, sections, menu items and composer choices have an ID in their
// identifier and are built by methods such as taskRow() and composerDueOption().
QVariantMap Identifiers::taskList() {
    static const QVariantMap map = catalogueMap({
        {"columns", TaskListIdentifiers::columns},
        {"completedHeading", TaskListIdentifiers::completedHeading},
        {"reopenAll", TaskListIdentifiers::reopenAll},
        {"reopenAllConfirm", TaskListIdentifiers::reopenAllConfirm},
        {"reopenAllCancel", TaskListIdentifiers::reopenAllCancel},
        {"previousCompleted", TaskListIdentifiers::previousCompleted},
        {"previousCompletedLoading", TaskListIdentifiers::previousCompletedLoading},
        {"deleteConfirm", TaskListIdentifiers::deleteConfirm},
        {"selectionCount", TaskListIdentifiers::selectionCount},
        {"selectionAssignees", TaskListIdentifiers::selectionAssignees},
        {"selectionExit", TaskListIdentifiers::selectionExit},
        {"composerList", TaskListIdentifiers::composerList},
        {"composerDue", TaskListIdentifiers::composerDue},
        {"composerChooseDate", TaskListIdentifiers::composerChooseDate},
        {"composerCalendar", TaskListIdentifiers::composerCalendar},
        {"composerCalendarDone", TaskListIdentifiers::composerCalendarDone},
        {"composerTime", TaskListIdentifiers::composerTime},
        {"composerClearDue", TaskListIdentifiers::composerClearDue},
        {"composerAssignees", TaskListIdentifiers::composerAssignees},
        {"composerAssigneeAvatar", TaskListIdentifiers::composerAssigneeAvatar},
        {"composerClearAssignees", TaskListIdentifiers::composerClearAssignees},
        {"composerInviteMembers", TaskListIdentifiers::composerInviteMembers},
    });
    return map;
}

// Filled from IOSOnlyIdentifiers alone. The announcementsScreen, announcementsState,
// workspaceMemberRemoveConfirm and workspaceProfileClose entries share their keys with appShell()
// but not their source, so which text a view gets depends on the map it asks. The two keys ending
// in Base are plain constants too; workspaceMemberMenu() and workspaceMemberRemove() do not use
// them but call builders of AppShellIdentifiers.
QVariantMap Identifiers::iosOnly() {
    static const QVariantMap map = catalogueMap({
        {"shareClose", IOSOnlyIdentifiers::shareClose},
        {"shareExtract", IOSOnlyIdentifiers::shareExtract},
        {"shareState", IOSOnlyIdentifiers::shareState},
        {"onboardingScreen", IOSOnlyIdentifiers::onboardingScreen},
        {"onboardingPages", IOSOnlyIdentifiers::onboardingPages},
        {"onboardingSharing", IOSOnlyIdentifiers::onboardingSharing},
        {"onboardingCloud", IOSOnlyIdentifiers::onboardingCloud},
        {"onboardingReminders", IOSOnlyIdentifiers::onboardingReminders},
        {"onboardingNext", IOSOnlyIdentifiers::onboardingNext},
        {"onboardingStart", IOSOnlyIdentifiers::onboardingStart},
        {"onboardingLoading", IOSOnlyIdentifiers::onboardingLoading},
        {"onboardingLogin", IOSOnlyIdentifiers::onboardingLogin},
        {"onboardingLoginSheet", IOSOnlyIdentifiers::onboardingLoginSheet},
        {"onboardingLoginLoading", IOSOnlyIdentifiers::onboardingLoginLoading},
        {"openAnnouncements", IOSOnlyIdentifiers::openAnnouncements},
        {"announcementsUnreadDot", IOSOnlyIdentifiers::announcementsUnreadDot},
        {"announcementsScreen", IOSOnlyIdentifiers::announcementsScreen},
        {"announcementsState", IOSOnlyIdentifiers::announcementsState},
        {"announcementsDate", IOSOnlyIdentifiers::announcementsDate},
        {"announcementsImage", IOSOnlyIdentifiers::announcementsImage},
        {"announcementsLink", IOSOnlyIdentifiers::announcementsLink},
        {"openSettingsTheme", IOSOnlyIdentifiers::openSettingsTheme},
        {"settingsThemeScreen", IOSOnlyIdentifiers::settingsThemeScreen},
        {"settingsThemePreview", IOSOnlyIdentifiers::settingsThemePreview},
        {"openSettingsTaskRowDisplay", IOSOnlyIdentifiers::openSettingsTaskRowDisplay},
        {"settingsTaskRowDisplayScreen", IOSOnlyIdentifiers::settingsTaskRowDisplayScreen},
        {"settingsTaskRowDisplayPreview", IOSOnlyIdentifiers::settingsTaskRowDisplayPreview},
        {"settingsTaskRowDisplayReset", IOSOnlyIdentifiers::settingsTaskRowDisplayReset},
        {"openSettingsAdvanced", IOSOnlyIdentifiers::openSettingsAdvanced},
        {"settingsAdvancedScreen", IOSOnlyIdentifiers::settingsAdvancedScreen},
        {"settingsCompletedTaskVisibility", IOSOnlyIdentifiers::settingsCompletedTaskVisibility},
        {"settingsWorkspaceDisplayOverride", IOSOnlyIdentifiers::settingsWorkspaceDisplayOverride},
        {"openSettingsData", IOSOnlyIdentifiers::openSettingsData},
        {"settingsDataScreen", IOSOnlyIdentifiers::settingsDataScreen},
        {"taskListAdvertisement", IOSOnlyIdentifiers::taskListAdvertisement},
        {"workspaceSettingsPersonalHeading", IOSOnlyIdentifiers::workspaceSettingsPersonalHeading},
        {"workspaceSettingsProfile", IOSOnlyIdentifiers::workspaceSettingsProfile},
        {"workspaceSettingsNotifications", IOSOnlyIdentifiers::workspaceSettingsNotifications},
        {"workspaceNotificationsScreen", IOSOnlyIdentifiers::workspaceNotificationsScreen},
        {"workspaceNotificationsEnabled", IOSOnlyIdentifiers::workspaceNotificationsEnabled},
        {"workspaceNotificationsReminder", IOSOnlyIdentifiers::workspaceNotificationsReminder},
        {"workspaceNotificationsMemberJoined",
         IOSOnlyIdentifiers::workspaceNotificationsMemberJoined},
        {"workspaceNotificationsAssignee", IOSOnlyIdentifiers::workspaceNotificationsAssignee},
        {"workspaceNotificationsComment", IOSOnlyIdentifiers::workspaceNotificationsComment},
        {"workspaceNotificationsTaskCreated",
         IOSOnlyIdentifiers::workspaceNotificationsTaskCreated},
        {"workspaceNotificationsPermissionMessage",
         IOSOnlyIdentifiers::workspaceNotificationsPermissionMessage},
        {"workspaceNotificationsOpenSettings",
         IOSOnlyIdentifiers::workspaceNotificationsOpenSettings},
        {"workspaceNotificationsFailed", IOSOnlyIdentifiers::workspaceNotificationsFailed},
        {"workspaceImageCompression", IOSOnlyIdentifiers::workspaceImageCompression},
        {"workspaceAttachmentManagement", IOSOnlyIdentifiers::workspaceAttachmentManagement},
        {"workspaceBackgroundImage", IOSOnlyIdentifiers::workspaceBackgroundImage},
        {"workspaceBackgroundImageChoose", IOSOnlyIdentifiers::workspaceBackgroundImageChoose},
        {"workspaceBackgroundImageRemove", IOSOnlyIdentifiers::workspaceBackgroundImageRemove},
        {"workspaceMemberMenuBase", IOSOnlyIdentifiers::workspaceMemberMenuBase},
        {"workspaceMemberRemoveBase", IOSOnlyIdentifiers::workspaceMemberRemoveBase},
        {"workspaceMemberRemoveConfirm", IOSOnlyIdentifiers::workspaceMemberRemoveConfirm},
        {"workspaceProfileClose", IOSOnlyIdentifiers::workspaceProfileClose},
    });
    return map;
}

// Close and the pending members' texts of the same area are under legacyMigration... keys in
// appShell(). What is numbered (groups, their member selection, members) is built by the
// legacyMigration... methods near the end.
QVariantMap Identifiers::legacyMigration() {
    static const QVariantMap map = catalogueMap({
        {"screen", LegacyMigrationIdentifiers::screen},
        {"primary", LegacyMigrationIdentifiers::primary},
        {"retry", LegacyMigrationIdentifiers::retry},
        {"contact", LegacyMigrationIdentifiers::contact},
        {"membersScreen", LegacyMigrationIdentifiers::membersScreen},
        {"membersLimitExceeded", LegacyMigrationIdentifiers::membersLimitExceeded},
    });
    return map;
}

// Not the same set as the lists... keys of appShell(): those read AppShellIdentifiers and these
// read ListManagerIdentifiers. Both have a screen, a close, a create, a name field and a notice,
// so mixing up the maps gives a text that looks right but may not match the item.
QVariantMap Identifiers::listManager() {
    static const QVariantMap map = catalogueMap({
        {"screen", ListManagerIdentifiers::screen},
        {"close", ListManagerIdentifiers::close},
        {"create", ListManagerIdentifiers::create},
        {"createName", ListManagerIdentifiers::createName},
        {"rename", ListManagerIdentifiers::rename},
        {"renameInput", ListManagerIdentifiers::renameInput},
        {"renameCancel", ListManagerIdentifiers::renameCancel},
        {"renameConfirm", ListManagerIdentifiers::renameConfirm},
        {"menu", ListManagerIdentifiers::menu},
        {"deleteConfirm", ListManagerIdentifiers::deleteConfirm},
        {"deleteMove", ListManagerIdentifiers::deleteMove},
        {"notice", ListManagerIdentifiers::notice},
    });
    return map;
}

// Covers linking and signing out. The texts for deleting the account are settingsDeleteAccount and
// its confirm and cancel keys in appShell().
QVariantMap Identifiers::settingsAccount() {
    static const QVariantMap map = catalogueMap({
        {"link", SettingsAccountIdentifiers::link},
        {"registered", SettingsAccountIdentifiers::registered},
        {"signOut", SettingsAccountIdentifiers::signOut},
        {"signOutProgress", SettingsAccountIdentifiers::signOutProgress},
        {"signOutCancel", SettingsAccountIdentifiers::signOutCancel},
        {"signOutConfirm", SettingsAccountIdentifiers::signOutConfirm},
        {"linkRequiredAction", SettingsAccountIdentifiers::linkRequiredAction},
    });
    return map;
}

// Has no builder beside it: nothing in this class makes an identifier for a single font, so these
// three fixed texts are what QML can get from FontSettingsIdentifiers here.
QVariantMap Identifiers::settingsFont() {
    static const QVariantMap map = catalogueMap({
        {"open", FontSettingsIdentifiers::open},
        {"screen", FontSettingsIdentifiers::screen},
        {"progress", FontSettingsIdentifiers::progress},
    });
    return map;
}

// The shareClose, shareExtract and shareState texts are in iosOnly() instead. An attachment's
// identifier depends on its index and comes from shareTaskAttachment().
QVariantMap Identifiers::shareTask() {
    static const QVariantMap map = catalogueMap({
        {"screen", ShareTaskIdentifiers::screen},
        {"title", ShareTaskIdentifiers::title},
        {"memo", ShareTaskIdentifiers::memo},
        {"due", ShareTaskIdentifiers::due},
        {"assignees", ShareTaskIdentifiers::assignees},
        {"destination", ShareTaskIdentifiers::destination},
        {"add", ShareTaskIdentifiers::add},
        {"modeTask", ShareTaskIdentifiers::modeTask},
        {"modeAI", ShareTaskIdentifiers::modeAI},
    });
    return map;
}

// Built on every call because the base differs from one input to the next, so a caller that needs
// several parts does better to keep the map than to call again for each. An empty base is passed
// on like any other.
QVariantMap Identifiers::appInput(const QString& base) {
    const AppInputIdentifiers set(base.toStdString());
    // If an accessor returns a std::string by value, the view in its entry points at a temporary.
    // That temporary lives until the whole return expression is done, and catalogueMap has copied
    // the text by then. Moving the braced list into a variable before the call would end those
    // temporaries too early and leave the views dangling.
    return catalogueMap({{"input", set.input()},
                         {"field", set.field()},
                         {"counter", set.counter()},
                         {"error", set.error()},
                         {"helper", set.helper()}});
}

// The keys are the bare part names, equal for any base, so a component can read title or message
// without knowing which view it serves. stateView() has the view's name in its keys instead.
QVariantMap Identifiers::appStateView(const QString& base) {
    // Has to be a named local: the entries below are views into its members, which must still
    // exist while catalogueMap copies them.
    const AppStateViewIdentifiers set(base.toStdString());
    // The details entry is joined here from the root and a suffix, as the set is not asked for it
    // as a member. The sum is a temporary std::string, valid until the return expression ends and
    // so long enough to be copied. The suffix is wrapped in std::string because adding a
    // string_view to a std::string does not compile in C++ before C++26.
    return catalogueMap(
        {{"root", set.root},
         {"indicator", set.indicator},
         {"icon", set.icon},
         {"title", set.title},
         {"message", set.message},
         {"actions", set.actions},
         {"primaryAction", set.primaryAction},
         {"secondaryAction", set.secondaryAction},
         {"details", set.root + std::string(AppStateViewIdentifiers::detailsSuffix)}});
}

// The parts found once in a row. The assignees entry stands for the row's assignees as a whole;
// the identifier of one assignee needs a user ID as well and comes from taskRowAssignee().
QVariantMap Identifiers::taskRowParts(const QString& base) {
    const TaskRowIdentifiers set(base.toStdString());
    return catalogueMap({{"pin", set.pin()},
                         {"completion", set.completion()},
                         {"meta", set.meta()},
                         {"due", set.due()},
                         {"recurrence", set.recurrence()},
                         {"memo", set.memo()},
                         {"comments", set.comments()},
                         {"attachments", set.attachments()},
                         {"subtask", set.subtask()},
                         {"assignees", set.assignees()}});
}

// Uses the same TaskRowIdentifiers as taskRowParts(), so give both the same base to stay within
// one row's set. The base comes first and the user ID second; both are QString, so swapping them
// compiles and merely yields a text that matches nothing.
QString Identifiers::taskRowAssignee(const QString& base, const QString& userID) {
    // The TaskRowIdentifiers object is a temporary that lasts until qmlText has copied the result,
    // which covers a builder that returns a view into it.
    return qmlText(TaskRowIdentifiers(base.toStdString()).assignee(userID.toStdString()));
}

// Gives the identifiers of the image, icon and text forms together and does not say which one an
// avatar shows; that choice is left to the caller.
QVariantMap Identifiers::taskAvatar(const QString& base) {
    const TaskAvatarIdentifiers set(base.toStdString());
    return catalogueMap({{"image", set.image()}, {"icon", set.icon()}, {"text", set.text()}});
}

// Takes the raw value of a section, not a label shown to the user. One that does not parse gives
// an empty string, so a caller that assigns the result without a check ends up with an item that
// has no identifier.
QString Identifiers::settingsSection(const QString& section) {
    return builtFromRawValue<AppShellIdentifiers::SettingsSection>(
        AppShellIdentifiers::settingsSection, section);
}

// The same name is a key in appShell(), where it gives the text without a mode. Here the mode is
// parsed to a ThemeMode first, so a misspelt or newly stored mode gives an empty string until
// ThemeMode knows it.
QString Identifiers::settingsTheme(const QString& mode) {
    return builtFromRawValue<design_tokens::ThemeMode>(AppShellIdentifiers::settingsTheme, mode);
}

// Follows settingsTheme() with SurfacePalette as the choice: the text has to be the palette's raw
// value, and an unknown one gives an empty string.
QString Identifiers::settingsPalette(const QString& palette) {
    return builtFromRawValue<design_tokens::SurfacePalette>(AppShellIdentifiers::settingsPalette,
                                                            palette);
}

// Written out rather than sent through builtFromRawValue because a DisplayLocalePreference is
// parsed by its own fromStoredValue and not by domain::fromRawValue. The contract is the same:
// what does not parse gives an empty string.
QString Identifiers::settingsLocale(const QString& storedValue) {
    const std::optional<DisplayLocalePreference> preference =
        DisplayLocalePreference::fromStoredValue(storedValue.toStdString());
    // The preference is dereferenced only once it is known to be there. Both branches are QString,
    // as the conditional operator needs one common type.
    return preference ? qmlText(AppShellIdentifiers::settingsLocale(*preference)) : QString();
}

// Unlike the theme, palette and locale, the preset is not parsed here: its raw value goes to the
// builder as it is. An unknown preset therefore does not come back as the empty string that marks
// an unknown choice in those methods.
QString Identifiers::settingsAccentPreset(const QString& presetRawValue) {
    return builtFromText(AppShellIdentifiers::settingsAccentPreset, presetRawValue);
}

// For one assignee by user ID; the plural taskDetailAssignees in appShell() is a fixed text. The
// ID is used as given, with no check that such a user exists.
QString Identifiers::taskDetailAssignee(const QString& userID) {
    return builtFromText(AppShellIdentifiers::taskDetailAssignee, userID);
}

// Three builders take the same user ID in the task detail: this one, taskDetailAssignee() and
// taskDetailSavedAssigneeAvatar(). Only the builder tells their results apart, so choose by the
// item that is being named.
QString Identifiers::taskDetailAssigneeAvatar(const QString& userID) {
    return builtFromText(AppShellIdentifiers::taskDetailAssigneeAvatar, userID);
}

// Kept apart from taskDetailAssigneeAvatar() so that one user's avatar can appear in two places of
// the task detail and still be found separately, provided their builders give different texts.
QString Identifiers::taskDetailSavedAssigneeAvatar(const QString& userID) {
    return builtFromText(AppShellIdentifiers::taskDetailSavedAssigneeAvatar, userID);
}

// The one detail row whose builder shares its name with a fixed text: taskDetailSubtask in
// appShell() is the text alone, while this call adds a subtask ID. Reading the map where a row is
// meant would give equal identifiers to all the rows.
QString Identifiers::taskDetailSubtask(const QString& subtaskID) {
    return builtFromText(AppShellIdentifiers::taskDetailSubtask, subtaskID);
}

// Takes the subtask's ID as taskDetailSubtask() does, not the identifier that method returns.
// Compare taskDetailDeleteAction(), whose parameter is a row's identifier.
QString Identifiers::taskDetailSubtaskEdit(const QString& subtaskID) {
    return builtFromText(AppShellIdentifiers::taskDetailSubtaskEdit, subtaskID);
}

// The ID is that of the list to move to, not of the task being moved. The fixed taskDetailMove in
// appShell() has no list in it.
QString Identifiers::taskDetailMoveToList(const QString& listID) {
    return builtFromText(AppShellIdentifiers::taskDetailMoveToList, listID);
}

// For one comment. The fixed taskDetailComment and taskDetailCommentSubmit in appShell() take no
// ID and so cannot tell two comments apart.
QString Identifiers::taskDetailCommentRow(const QString& commentID) {
    return builtFromText(AppShellIdentifiers::taskDetailCommentRow, commentID);
}

// The first of five methods that take the same attachment ID: the row, its retry, its dismiss, its
// preview and the image in the viewer. Since the ID is shared, one attachment's items can be found
// from a single value, and a test or view can go from the row to its image without a position that
// may shift.
QString Identifiers::taskDetailAttachmentRow(const QString& attachmentID) {
    return builtFromText(AppShellIdentifiers::taskDetailAttachmentRow, attachmentID);
}

// Wants the bare attachment ID; handing it the text returned by taskDetailAttachmentRow()
// compiles, as both are QString, but names a different item.
QString Identifiers::taskDetailAttachmentRetry(const QString& attachmentID) {
    return builtFromText(AppShellIdentifiers::taskDetailAttachmentRetry, attachmentID);
}

// Separate from retry so that the two actions on one attachment can be told apart while both use
// its ID.
QString Identifiers::taskDetailAttachmentDismiss(const QString& attachmentID) {
    return builtFromText(AppShellIdentifiers::taskDetailAttachmentDismiss, attachmentID);
}

// Differs from taskDetailAttachmentViewerImage() in its builder alone, so the two can name two
// pictures of one attachment that are there at the same time.
QString Identifiers::taskDetailAttachmentPreview(const QString& attachmentID) {
    return builtFromText(AppShellIdentifiers::taskDetailAttachmentPreview, attachmentID);
}

// The viewer itself and its close and share actions are fixed texts in appShell(); the image is
// built from an ID, so the identifier also tells which attachment is shown.
QString Identifiers::taskDetailAttachmentViewerImage(const QString& attachmentID) {
    return builtFromText(AppShellIdentifiers::taskDetailAttachmentViewerImage, attachmentID);
}

// Links are told apart by index and not by an ID, so an identifier belongs to a place: when a link
// is inserted before another, the later one's index grows by one and its identifier changes. The
// index is passed on unchecked, negative values included.
QString Identifiers::taskDetailNoteLink(qint64 index) {
    return qmlText(AppShellIdentifiers::taskDetailNoteLink(index));
}

// The argument is the whole identifier of an input and not an ID, so the error's text is derived
// from that of the field it belongs to. The two must be given the same string; changing the
// field's identifier changes this one as well.
QString Identifiers::taskDetailInputError(const QString& inputIdentifier) {
    return builtFromText(AppShellIdentifiers::taskDetailInputError, inputIdentifier);
}

// Here and in the next two methods the argument is a row's finished identifier, so one method
// serves different kinds of row. deleteAction() looks alike but takes a task's ID; as both are
// QString, the compiler does not notice when one is passed for the other.
QString Identifiers::taskDetailDeleteAction(const QString& rowIdentifier) {
    return builtFromText(AppShellIdentifiers::taskDetailDeleteAction, rowIdentifier);
}

// The counterpart for the task list is swipeable(), which reads TaskListIdentifiers and takes a
// task ID.
QString Identifiers::taskDetailSwipeable(const QString& rowIdentifier) {
    return builtFromText(AppShellIdentifiers::taskDetailSwipeable, rowIdentifier);
}

// The completion part of a row in the task list comes from taskRowParts() instead, where it is an
// entry of the map built from the row's base.
QString Identifiers::taskDetailCompletion(const QString& rowIdentifier) {
    return builtFromText(AppShellIdentifiers::taskDetailCompletion, rowIdentifier);
}

// Built from the member row's identifier and not from a user ID, so the row has to be named first
// and that same text passed here.
QString Identifiers::workspaceMemberMenu(const QString& memberRowIdentifier) {
    return builtFromText(AppShellIdentifiers::workspaceMemberMenu, memberRowIdentifier);
}

// Pairs with workspaceMemberMenu() and takes the same row identifier. The button that confirms the
// removal is the fixed workspaceMemberRemoveConfirm, which does not say which member is meant.
QString Identifiers::workspaceMemberRemove(const QString& memberRowIdentifier) {
    return builtFromText(AppShellIdentifiers::workspaceMemberRemove, memberRowIdentifier);
}

// The emoji itself is the argument, so the text leaves ASCII here and depends on the UTF-8
// conversions on both sides. U+1F600 is held in a QString as the two units D83D DE00, becomes the
// four bytes F0 9F 98 80 in the std::string, and qmlText turns these back into the same two units.
// Reading the bytes as Latin-1 in qmlText would give four wrong characters.
QString Identifiers::workspaceProfileEmojiOption(const QString& emoji) {
    return builtFromText(AppShellIdentifiers::workspaceProfileEmojiOption, emoji);
}

// From here the builders are those of TaskListIdentifiers. appShell() has a taskRowPrefix from
// another class; take whole row identifiers from this method rather than joining that prefix and
// an ID in QML, so that the format is decided in one place.
QString Identifiers::taskRow(const QString& taskID) {
    return builtFromText(TaskListIdentifiers::taskRow, taskID);
}

// The same holds for lists: listRowPrefix in appShell() is a bare text, and the identifier of a
// row comes from this builder.
QString Identifiers::listRow(const QString& listID) {
    return builtFromText(TaskListIdentifiers::listRow, listID);
}

// The prefix of the same kind in appShell() is workspaceChoicePrefix. An empty workspace ID is not
// refused, so a caller has to wait for the ID before it asks.
QString Identifiers::workspaceChoice(const QString& workspaceID) {
    return builtFromText(TaskListIdentifiers::workspaceChoice, workspaceID);
}

// Takes the task's ID like taskRow(), not the row identifier that taskRow() returns, so the two
// stay independent of each other's format.
QString Identifiers::swipeable(const QString& taskID) {
    return builtFromText(TaskListIdentifiers::swipeable, taskID);
}

// Names the delete action of one task in the list. The confirmation that may follow is the fixed
// deleteConfirm of taskList(), which carries no task ID.
QString Identifiers::deleteAction(const QString& taskID) {
    return builtFromText(TaskListIdentifiers::deleteAction, taskID);
}

// The ID is plain text here and is not parsed, so a section that is not known to any enumeration
// still gets an identifier.
QString Identifiers::section(const QString& sectionID) {
    return builtFromText(TaskListIdentifiers::section, sectionID);
}

// Needs action IDs that are distinct within a menu: two items with the same ID would get the same
// identifier, and nothing here would report it.
QString Identifiers::menuItem(const QString& actionID) {
    return builtFromText(TaskListIdentifiers::menuItem, actionID);
}

// Takes a base like appInput() and not an ID. The error entry of appInput() comes from
// AppInputIdentifiers, so the same base need not give the same text in both.
QString Identifiers::composerError(const QString& base) {
    return builtFromText(TaskListIdentifiers::composerError, base);
}

// One list among the composer's choices, as opposed to composerList in taskList(), which is a
// fixed text.
QString Identifiers::composerListChoice(const QString& listID) {
    return builtFromText(TaskListIdentifiers::composerListChoice, listID);
}

// The option ID is not checked against the options the composer offers. composerChooseDate,
// composerTime and composerClearDue are fixed texts in taskList() and are not made through this
// method.
QString Identifiers::composerDueOption(const QString& optionID) {
    return builtFromText(TaskListIdentifiers::composerDueOption, optionID);
}

// For one user; composerAssignees, composerAssigneeAvatar and composerClearAssignees in taskList()
// contain no user ID, so several avatars named by the fixed text cannot be told apart by it.
QString Identifiers::composerAssignee(const QString& userID) {
    return builtFromText(TaskListIdentifiers::composerAssignee, userID);
}

// The & gives the same function pointer that the bare name would decay to, so this call works like
// its neighbours. It would not do for a member that is a callable object, as a pointer to an
// object cannot be called. The raw value is not parsed, so an unknown mode does not give an empty
// string here.
QString Identifiers::aiExtractionMode(const QString& rawValue) {
    return builtFromText(&AIExtractionIdentifiers::mode, rawValue);
}

// Candidates are named by position. After the one at position 1 is removed, the one that was at 2
// is found at 1 and takes over its identifier, so views must derive the text from the current
// position and not keep an old one. The position is passed on without a range check.
QString Identifiers::aiExtractionCandidate(qint64 position) {
    return qmlText(AIExtractionIdentifiers::candidate(position));
}

// Give this the same position as aiExtractionCandidate() and aiExtractionCandidateDue(); the three
// belong together by that number alone, and an offset of one would name a part of the neighbouring
// candidate.
QString Identifiers::aiExtractionSelection(qint64 position) {
    return qmlText(AIExtractionIdentifiers::selection(position));
}

// Names the due of a candidate in the list. The due field of the editor is the fixed editorDue of
// aiExtraction(), which has no position.
QString Identifiers::aiExtractionCandidateDue(qint64 position) {
    return qmlText(AIExtractionIdentifiers::candidateDue(position));
}

// Positions of images are a series of their own: image 0 and candidate 0 are unrelated, and only
// the builders keep their identifiers apart.
QString Identifiers::aiExtractionImage(qint64 position) {
    return qmlText(AIExtractionIdentifiers::image(position));
}

// Removing an image moves the later ones down by one, so the remove button at position 0 then
// belongs to what was image 1. Whoever presses it repeatedly by the same identifier removes one
// image after another.
QString Identifiers::aiExtractionImageRemove(qint64 position) {
    return qmlText(AIExtractionIdentifiers::imageRemove(position));
}

// The position counts subtasks inside the editor and says nothing of which candidate is being
// edited. The draft field for a new subtask is the fixed editorSubtaskDraft.
QString Identifiers::aiExtractionEditorSubtask(qint64 position) {
    return qmlText(AIExtractionIdentifiers::editorSubtask(position));
}

// The row around a subtask, distinct from aiExtractionEditorSubtask(); both have to be given the
// same position to refer to the same subtask.
QString Identifiers::aiExtractionEditorSubtaskRow(qint64 position) {
    return qmlText(AIExtractionIdentifiers::editorSubtaskRow(position));
}

// The third text for one editor subtask. As with images, deleting shifts the positions after it,
// so identifiers of later subtasks have to be computed again.
QString Identifiers::aiExtractionEditorSubtaskDelete(qint64 position) {
    return qmlText(AIExtractionIdentifiers::editorSubtaskDelete(position));
}

// Takes a user ID and no task. The choice for one task is named through batchAssigneesTask() and
// batchAssigneesAvatar().
QString Identifiers::batchAssigneesAll(const QString& userID) {
    return builtFromText(BatchAssigneeSelectionIdentifiers::all, userID);
}

// Uses the user ID alone, so the avatar it names differs from the one batchAssigneesAvatar() names
// for the same user within a task.
QString Identifiers::batchAssigneesAllAvatar(const QString& userID) {
    return builtFromText(BatchAssigneeSelectionIdentifiers::allAvatar, userID);
}

// Takes a task ID, while the two methods before it take a user ID; the types do not show the
// difference, as all of them are QString.
QString Identifiers::batchAssigneesTask(const QString& taskID) {
    return builtFromText(BatchAssigneeSelectionIdentifiers::task, taskID);
}

// Calls the builder directly because builtFromText passes on just one argument. The same user can
// appear under several tasks, so both IDs are needed for a unique text. The order is task, then
// user; swapping them still compiles.
QString Identifiers::batchAssigneesAvatar(const QString& taskID, const QString& userID) {
    return qmlText(
        BatchAssigneeSelectionIdentifiers::avatar(taskID.toStdString(), userID.toStdString()));
}

// The parameter is called a number, not an index or a position. Nothing here adds or subtracts
// one, so the caller decides where counting starts and must start alike for
// legacyMigrationSelectMembers().
QString Identifiers::legacyMigrationGroup(qint64 number) {
    return qmlText(LegacyMigrationIdentifiers::group(number));
}

// Must get the same number as the group it belongs to, since that number is the one link between
// the two identifiers.
QString Identifiers::legacyMigrationSelectMembers(qint64 groupNumber) {
    return qmlText(LegacyMigrationIdentifiers::selectMembers(groupNumber));
}

// Takes a member's number and no group, so members of two groups numbered separately from the same
// start would share identifiers. Number them so that those shown together differ.
QString Identifiers::legacyMigrationMember(qint64 number) {
    return qmlText(LegacyMigrationIdentifiers::member(number));
}

// The index goes through unchecked, and it is a place rather than a lasting name: once an earlier
// attachment goes, the ones behind it move up and their identifiers change.
QString Identifiers::shareTaskAttachment(qint64 index) {
    return qmlText(ShareTaskIdentifiers::attachment(index));
}

}  // namespace quorla::ui
