/*
 * Carries QML's questions about a task row to TaskListRowViewLogic and brings the answers back as
 * strings, numbers and maps. Names coming in are parsed into enums with a fallback for unknown
 * text, and optionals going out become an empty string or 0. The methods are static and keep no
 * state, so they can be called in any order. actionDescription and shortcutAction both build on
 * givenActions, the logic's action list and rowActionShortcut, which keeps the keys that are
 * announced equal to the keys that work.
 */
#include "UI/TaskList/TaskListRowStyle.h"

#include <optional>
#include <string_view>
#include <vector>

#include <QKeySequence>

#include "UI/Environment/CatalogTranslate.h"
#include "UI/TaskList/RawText.h"
#include "UI/TaskList/TaskListRowViewLogic.h"
#include "UI/ViewState/InitialViewState.h"

namespace quorla::ui {

namespace {

// A missing colour becomes an empty string because QML has no optional to test. Callers with a
// plain token use this too, since it converts to an optional that holds a value.
QString pathText(const std::optional<design_tokens::SemanticColorTokenPath>& path) {
    return path ? qmlRawText(domain::toRawValue(*path)) : QString();
}

// The keys of the row's actions on the focused row. Qt 6.4 gives a Qt Quick item no named actions
// of its own for assistive technology, so the row names these in its description instead.
QKeyCombination rowActionShortcut(TaskListRowAction action) {
    switch (action) {
        case TaskListRowAction::more:
            return Qt::ShiftModifier | Qt::Key_F10;
        case TaskListRowAction::moveEarlier:
            return Qt::AltModifier | Qt::Key_Up;
        case TaskListRowAction::moveLater:
            return Qt::AltModifier | Qt::Key_Down;
        // Delete leaves the switch to share the final return, so each path yields a key. A new
        // action added without its own case would end up on the Delete key as well.
        case TaskListRowAction::deleteTask:
            break;
    }
    return QKeyCombination(Qt::Key_Delete);
}

// The four flags are all bool, so two swapped arguments would still compile. Both callers pass
// them as more, earlier, later, delete.
TaskListRowActionsGiven givenActions(bool hasMore, bool hasMoveEarlier, bool hasMoveLater,
                                     bool hasDelete) {
    return {.more = hasMore,
            .moveEarlier = hasMoveEarlier,
            .moveLater = hasMoveLater,
            .deleteTask = hasDelete};
}

// Text that names no appearance reads as standard, the same fallback TaskListRowValue::metaItems
// uses, so colours and meta items agree on a mistyped name.
TaskListRowAppearance appearanceOf(const QString& appearance) {
    return domain::fromRawValue<TaskListRowAppearance>(appearance.toStdString())
        .value_or(TaskListRowAppearance::standard);
}

}  // namespace

TaskListRowStyle::TaskListRowStyle(QObject* parent) : QObject(parent) {}

double TaskListRowStyle::ringWidth() {
    return kTaskListCompletionRingWidth;
}

double TaskListRowStyle::fillGap() {
    return kTaskListCompletionFillGap;
}

int TaskListRowStyle::metaCandidate(const QVariantList& widths, double spacing, double available) {
    std::vector<double> measured;
    measured.reserve(static_cast<std::size_t>(widths.size()));
    for (const QVariant& width : widths) {
        // An entry that is not a number converts to 0: it takes no width but still costs its
        // spacing.
        measured.push_back(width.toDouble());
    }
    return static_cast<int>(TaskListRowViewLogic::metaCandidate(measured, spacing, available));
}

int TaskListRowStyle::titleLineLimit(DynamicTypeSize dynamicTypeSize) {
    return TaskListRowViewLogic::titleLineLimit(dynamicTypeSize).value_or(0);
}

QString TaskListRowStyle::ringStyle(const QString& appearance) {
    return qmlRawText(
        domain::toRawValue(TaskListRowViewLogic::ringStyle(appearanceOf(appearance))));
}

QVariantMap TaskListRowStyle::ringColors(const QString& style, bool completed) {
    // An unknown style reads as checkmark. "mutedCheckmark" gives an empty "disc" whether
    // completed or not, and "fill" an empty "checkmark".
    const TaskListCompletionRingColors colors = TaskListRowViewLogic::ringColors(
        domain::fromRawValue<TaskListCompletionRingStyle>(style.toStdString())
            .value_or(TaskListCompletionRingStyle::checkmark),
        completed);
    return {{QStringLiteral("ring"), pathText(colors.ring)},
            {QStringLiteral("disc"), pathText(colors.disc)},
            {QStringLiteral("checkmark"), pathText(colors.checkmark)}};
}

QString TaskListRowStyle::metaColorPath(const QString& appearance) {
    return pathText(TaskListRowViewLogic::metaColor(appearanceOf(appearance)));
}

QString TaskListRowStyle::titleDoneColorPath(const QString& appearance) {
    return pathText(TaskListRowViewLogic::titleDoneColor(appearanceOf(appearance)));
}

QString TaskListRowStyle::actionDescription(l10n::AppLocale locale, bool selecting, bool hasMore,
                                            bool hasMoveEarlier, bool hasMoveLater,
                                            bool hasDelete) {
    const app_logic::TranslateFunction translate = catalogTranslateFunction(locale);
    QStringList texts;
    // With all four actions given, selecting leaves only the two moves in the text.
    for (const TaskListRowAction action : TaskListRowViewLogic::actions(
             givenActions(hasMore, hasMoveEarlier, hasMoveLater, hasDelete), selecting)) {
        // NativeText spells the keys the platform's way, so the result differs between systems and
        // is only for reading. shortcutAction compares key combinations and does not parse this
        // text.
        const QString shortcut =
            QKeySequence(rowActionShortcut(action)).toString(QKeySequence::NativeText);
        texts.append(QString::fromStdString(
            translate("taskList.rowShortcutLabel",
                      {{"action", TaskListRowViewLogic::actionTitle(action, translate)},
                       {"shortcut", shortcut.toStdString()}})));
    }
    return texts.join(QStringLiteral(", "));
}

QString TaskListRowStyle::shortcutAction(int key, int modifiers, bool selecting, bool hasMore,
                                         bool hasMoveEarlier, bool hasMoveLater, bool hasDelete) {
    // Qt sets the keypad modifier for keypad keys, and on macOS for the arrow keys too, so Alt+Up
    // would not match there if it stayed. The other modifiers must match exactly: Ctrl+Alt+Up
    // finds no action.
    const QKeyCombination pressed(
        Qt::KeyboardModifiers(modifiers) & ~Qt::KeyboardModifiers(Qt::KeypadModifier),
        static_cast<Qt::Key>(key));
    // Only offered actions are compared, so Delete pressed while selecting gives an empty string.
    // When offered it gives "delete", the raw value, which differs from the enumerator's name.
    for (const TaskListRowAction action : TaskListRowViewLogic::actions(
             givenActions(hasMore, hasMoveEarlier, hasMoveLater, hasDelete), selecting)) {
        if (rowActionShortcut(action) == pressed) {
            return qmlRawText(domain::toRawValue(action));
        }
    }
    return {};
}

QString TaskListRowStyle::pinnedLabel(l10n::AppLocale locale) {
    return QString::fromStdString(catalogTranslateFunction(locale)("taskList.pinnedLabel", {}));
}

QString TaskListRowStyle::completionValue(l10n::AppLocale locale, bool completed) {
    return QString::fromStdString(
        TaskListRowViewLogic::completionValue(completed, catalogTranslateFunction(locale)));
}

// The font arrives by value, so the caller's own font keeps its look.
QFont TaskListRowStyle::struckOut(QFont font) {
    font.setStrikeOut(true);
    return font;
}

}  // namespace quorla::ui
