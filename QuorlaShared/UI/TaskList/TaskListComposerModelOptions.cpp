// The composer's option row: the list, due and assignee chips with their menus and the assignee
// popover, as TaskListComposerOptionLogic derives them from the inputs.
#include <cstddef>
#include <type_traits>
#include <variant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/TaskList/TaskListComposerModel.h"
#include "UI/TaskList/TaskListComposerOptionLogic.h"

namespace quorla::ui {
namespace {

namespace Options = TaskListComposerOptionLogic;

// The option logic and the catalogs work in UTF-8 std::string while QML reads QString, so the
// row's texts and ids are converted here, at the edge.
QString composerText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void TaskListComposerModel::setLocale(l10n::AppLocale locale) {
    // Setting the locale already in use must not emit anything, since `optionsChanged` makes the
    // view read the whole row again.
    if (locale == locale_) {
        return;
    }
    // The assignment runs inside changingOptions, so the menus' entries from before it can be
    // compared with those after. Assigning first would make both sides equal, and the menus would
    // keep their old language.
    changingOptions([&] { locale_ = locale; });
}

bool TaskListComposerModel::listChipShown() const {
    return Options::selectedList(inputs_.metadata).has_value();
}

// Empty without a selected list, the same case in which `listChipShown` is false.
QString TaskListComposerModel::listChipTitle() const {
    const auto list = Options::selectedList(inputs_.metadata);
    return list ? composerText(list->label) : QString();
}

// Lists keep the order of the metadata, selected or not; the "id" of an entry is what `selectList`
// takes back.
QVariantList TaskListComposerModel::lists() const {
    QVariantList made;
    for (const TaskListChoice& list : inputs_.metadata.lists) {
        made.append(QVariantMap{
            {QStringLiteral("id"), composerText(list.id)},
            {QStringLiteral("label"), composerText(list.label)},
            {QStringLiteral("selected"), list.selected},
            {QStringLiteral("identifier"),
             composerText(TaskListIdentifiers::composerListChoice(list.id))},
        });
    }
    return made;
}

QString TaskListComposerModel::dueChipTitle() const {
    return composerText(Options::dueChipTitle(inputs_.metadata, inputs_.suggestions, locale_));
}

// True also when only an applied suggestion gives the due, so the chip can read as set before the
// metadata carries a due label.
bool TaskListComposerModel::hasDue() const {
    return Options::hasDue(inputs_.metadata, inputs_.suggestions);
}

QString TaskListComposerModel::dueAccessibilityValue() const {
    return composerText(inputs_.metadata.dueAccessibilityLabel.value_or(std::string()));
}

// The entry's action is left out of the map, because the view answers with an index alone.
// `chooseDueEntry` builds the same entries again and looks the index up there, so skipping, adding
// or reordering an entry in this loop would make a tap run the action of another one.
QVariantList TaskListComposerModel::dueMenu() const {
    QVariantList made;
    for (const Options::DueMenuEntry& entry :
         Options::dueMenuEntries(inputs_.metadata, inputs_.suggestions, locale_)) {
        made.append(QVariantMap{
            {QStringLiteral("identifier"), composerText(entry.identifier)},
            {QStringLiteral("text"), composerText(entry.text)},
            {QStringLiteral("symbol"), composerText(entry.symbol)},
            {QStringLiteral("hint"), composerText(entry.hint)},
            {QStringLiteral("accessibilityName"),
             composerText(entry.accessibilityLabel.value_or(entry.text))},
        });
    }
    return made;
}

QVariant TaskListComposerModel::suggestion() const {
    const TaskListComposerSuggestion* first = Options::firstSuggestion(inputs_.suggestions);
    if (first == nullptr) {
        // An invalid QVariant arrives in QML as undefined, which a binding can test directly; an
        // empty map would read as true.
        return {};
    }
    return QVariantMap{
        {QStringLiteral("label"), composerText(first->label)},
        {QStringLiteral("accessibilityName"), composerText(first->accessibilityLabel)},
        {QStringLiteral("selected"), first->selected},
    };
}

void TaskListComposerModel::toggleSuggestion() {
    if (const TaskListComposerSuggestion* first = Options::firstSuggestion(inputs_.suggestions);
        first != nullptr && first->onTap) {
        // The inputs may change under the callback.
        const auto tap = first->onTap;
        // The local copy keeps the callable alive while it runs: an owner that answers with
        // `setInputs` replaces the suggestions, and `first` then points at nothing valid.
        tap();
    }
}

QString TaskListComposerModel::assigneeChipTitle() const {
    // The fallback depends on the joined text, not on how many members are selected: a single
    // selected member with an empty name still shows the catalog's title.
    const std::string names = Options::joinedNames(inputs_.metadata);
    return names.empty() ? composerText(l10n::AppShell::TaskDetail::assigneeTitle(locale_))
                         : composerText(names);
}

QVariant TaskListComposerModel::assigneeChipAvatar() const {
    // The avatar belongs to the first selected member in the metadata's order, which is also the
    // first name in the chip's title.
    const auto selected = Options::selectedAssignees(inputs_.metadata);
    return selected.empty() ? QVariant()
                            : QVariant::fromValue(TaskListAvatarValue(selected.front().avatar));
}

QString TaskListComposerModel::selectedNames() const {
    return composerText(Options::joinedNames(inputs_.metadata));
}

QVariantList TaskListComposerModel::assignees() const {
    QVariantList made;
    for (const TaskListComposerAssignee& assignee : inputs_.metadata.assignees) {
        made.append(QVariantMap{
            {QStringLiteral("userID"), composerText(assignee.userID.value)},
            {QStringLiteral("name"), composerText(assignee.name)},
            {QStringLiteral("selected"), assignee.selected},
            {QStringLiteral("identifier"),
             composerText(TaskListIdentifiers::composerAssignee(assignee.userID.value))},
        });
    }
    return made;
}

bool TaskListComposerModel::offersInviteMembers() const {
    return Options::offersInviteMembers(inputs_.metadata);
}

bool TaskListComposerModel::clearsAssignees() const {
    // The same condition adds the clearing row in `assigneePopoverEntryCount`; the two must agree,
    // or the popover's height no longer fits its rows.
    return !Options::selectedAssignees(inputs_.metadata).empty();
}

double TaskListComposerModel::assigneePopoverHeight() const {
    return Options::assigneePopoverHeight(Options::assigneePopoverEntryCount(inputs_.metadata));
}

bool TaskListComposerModel::assigneesRightToLeft() const {
    return locale_ == l10n::AppLocale::ar;
}

QVariantMap TaskListComposerModel::texts() const {
    namespace AppShell = l10n::AppShell;
    return {
        {QStringLiteral("list"), composerText(AppShell::TaskList::Composer::listLabel(locale_))},
        {QStringLiteral("due"), composerText(AppShell::TaskList::Composer::dueLabel(locale_))},
        {QStringLiteral("assignees"), composerText(AppShell::TaskDetail::assigneeTitle(locale_))},
        {QStringLiteral("invite"),
         composerText(l10n::WorkspaceSharing::createInvitationLabel(locale_))},
        {QStringLiteral("none"), composerText(AppShell::TaskList::Composer::none(locale_))},
    };
}

void TaskListComposerModel::selectList(const QString& listID) {
    // The id goes to the owner as it came, without a look-up in `lists`; with no callback set, the
    // choice does nothing.
    if (inputs_.metadata.onSelectList) {
        inputs_.metadata.onSelectList(listID.toStdString());
    }
}

void TaskListComposerModel::chooseDueEntry(int index) {
    // The index is read against the inputs as they are now. With an unapplied suggestion, three
    // quick days and a due label, 0 is the suggestion, 1 to 3 are the days, 4 chooses a date, 5
    // clears the due, and 6 is out of range.
    const auto entries = Options::dueMenuEntries(inputs_.metadata, inputs_.suggestions, locale_);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return;
    }
    // The inputs may change under the callback: the metadata is read before it runs.
    const TaskListComposerMetadata metadata = inputs_.metadata;
    // `entries` is a local copy, so the visited action, with the day it carries, outlives a
    // callback that replaces the inputs.
    std::visit(
        [&](const auto& action) {
            using Action = std::decay_t<decltype(action)>;
            // Nothing has run since the entries were built, so the first suggestion is still the
            // one this entry was made from.
            if constexpr (std::is_same_v<Action, Options::ApplySuggestion>) {
                if (const auto* first = Options::firstSuggestion(inputs_.suggestions);
                    first != nullptr && first->onTap) {
                    const auto tap = first->onTap;
                    tap();
                }
            } else if constexpr (std::is_same_v<Action, Options::SelectQuickDue>) {
                if (metadata.onSelectDue) {
                    metadata.onSelectDue(action.day);
                }
            } else if constexpr (std::is_same_v<Action, Options::ChooseDate>) {
                // The suspension goes up before the sheet and comes down after it in
                // `dismissCalendar`, so there is no moment with the sheet up and the input free to
                // take the focus.
                setKeyboardSuspended(true);
                setCalendarPresented(true);
            } else if constexpr (std::is_same_v<Action, Options::ClearDue>) {
                if (metadata.onClearDue) {
                    metadata.onClearDue();
                }
            }
        },
        entries[static_cast<std::size_t>(index)].action);
}

void TaskListComposerModel::openAssigneePopover() {
    // The popover's state lives in the focus state, not in this model, because it also decides
    // whether the options stay shown and whether focus writes reach the owner.
    focusState_->setAssigneePopoverPresented(true);
}

void TaskListComposerModel::toggleAssignee(const QString& userID) {
    // `auto` copies the callback, so it survives an owner that replaces the inputs while it runs.
    // The popover closes below even when there is no callback, so one opening allows one choice.
    if (const auto toggle = inputs_.metadata.onToggleAssignee) {
        toggle(userID.toStdString());
    }
    focusState_->setAssigneePopoverPresented(false);
}

void TaskListComposerModel::clearAssignees() {
    if (const auto clear = inputs_.metadata.onClearAssignees) {
        clear();
    }
    focusState_->setAssigneePopoverPresented(false);
}

void TaskListComposerModel::inviteMembers(UIPresentationAnchor* shareAnchor) {
    if (shareAnchor != nullptr) {
        // The place is taken from the assignee menu's anchor before the popover closes, so the
        // share picker can appear where the popover was.
        shareAnchor->captureFrom(assigneeMenuAnchor_);
    }
    // Copied before closing, as the signals sent by closing may lead the owner to set new inputs.
    const auto invite = inputs_.metadata.onInviteMembers;
    focusState_->setAssigneePopoverPresented(false);
    // Two tests, because the callback is an optional that may itself hold an empty function: the
    // optional must be set, and the function in it must be callable.
    if (invite && *invite) {
        (*invite)();
    }
}

void TaskListComposerModel::dismissCalendar() {
    // Both setters run whichever way the sheet closed, so a sheet that has already reset
    // `calendarPresented` still gets the keyboard released.
    setCalendarPresented(false);
    setKeyboardSuspended(false);
}

}  // namespace quorla::ui
