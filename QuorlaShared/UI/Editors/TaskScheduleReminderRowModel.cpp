/*
 * Turns taps and typed amounts into a new list of reminder offsets. toggle and add ask the
 * selection rules for a list and pass it to write, which stores it, announces it and emits
 * offsetsWritten if it differs. setOffsets stores the owner's list without that last signal, so a
 * push from the owner is not sent back. The custom entry (open or not, amount, unit, error) is
 * kept apart from the list and announced by entryChanged.
 */
#include "UI/Editors/TaskScheduleReminderRowModel.h"

#include <algorithm>
#include <expected>

#include <QVariantMap>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Editors/CaseAtIndex.h"
#include "UI/Editors/ReminderOffsetLabel.h"

namespace quorla::ui {

namespace texts = l10n::AppShell::TaskDetail;
namespace reminders = app_logic::TaskReminderSelectionLogic;

TaskScheduleReminderRowModel::TaskScheduleReminderRowModel(QObject* parent) : QObject(parent) {}

void TaskScheduleReminderRowModel::setOffsets(const Offsets& offsets) {
    if (offsets == offsets_) {
        return;
    }
    offsets_ = offsets;
    offsetsChanged();
}

void TaskScheduleReminderRowModel::setMaximum(std::int64_t maximum) {
    if (maximum == maximum_) {
        return;
    }
    maximum_ = maximum;
    offsetsChanged();
}

void TaskScheduleReminderRowModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // Chip labels and the amount field's placeholder are translated too but notify through signals
    // of their own, hence three. The entry's properties hold no translated text, so entryChanged
    // is left out.
    Q_EMIT localeChanged();
    Q_EMIT chipsChanged();
    Q_EMIT amountConfigurationChanged();
}

void TaskScheduleReminderRowModel::setTheme(const ThemeValue& theme) {
    if (theme == theme_) {
        return;
    }
    theme_ = theme;
    Q_EMIT themeChanged();
    // The configuration carries a copy of the theme's colours and has to be read again.
    Q_EMIT amountConfigurationChanged();
}

void TaskScheduleReminderRowModel::offsetsChanged() {
    Q_EMIT chipsChanged();
    // otherEnabled depends on canAdd but notifies with the entry, so a changed list or limit has
    // to announce the entry as well.
    Q_EMIT entryChanged();
}

std::vector<std::int64_t> TaskScheduleReminderRowModel::chipOffsets() const {
    // The presets are listed whether selected or not. This order is also what toggleChip's index
    // counts in, so chips and taps must both use this method.
    std::vector<std::int64_t> chipOffsets(reminders::presets.begin(), reminders::presets.end());
    for (const std::int64_t custom : reminders::customOffsets(offsets_)) {
        chipOffsets.push_back(custom);
    }
    return chipOffsets;
}

QVariantList TaskScheduleReminderRowModel::chips() const {
    const bool addable = canAdd();
    QVariantList chips;
    for (const std::int64_t offset : chipOffsets()) {
        const bool selected = std::ranges::find(offsets_, offset) != offsets_.end();
        // A selected chip stays enabled at the limit, since a tap on it removes an offset. When no
        // more can be added, only the unselected chips are disabled.
        chips.append(QVariantMap{
            {QStringLiteral("label"), QString::fromStdString(reminderOffsetLabel(offset, locale_))},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("enabled"), selected || addable},
            {QStringLiteral("identifier"),
             QStringLiteral("app-shell-task-detail-reminder-%1").arg(offset)},
        });
    }
    return chips;
}

bool TaskScheduleReminderRowModel::canAdd() const {
    return reminders::canAdd(offsets_, maximum_);
}

bool TaskScheduleReminderRowModel::listErrorShown() const {
    // Judges the whole list, whoever supplied it; the error of a typed amount is kept separately
    // in customError_.
    return !reminders::validate(offsets_).has_value();
}

QString TaskScheduleReminderRowModel::title() const {
    return QString::fromStdString(texts::reminderLabel(locale_));
}

QString TaskScheduleReminderRowModel::otherLabel() const {
    return QString::fromStdString(texts::reminderOtherLabel(locale_));
}

QString TaskScheduleReminderRowModel::unitTitle() const {
    return QString::fromStdString(texts::reminderUnitLabel(locale_));
}

QStringList TaskScheduleReminderRowModel::unitNames() const {
    // The position is the unit's index: it has to agree with the enum value customUnitIndex
    // returns and the order setUnitIndex looks up.
    return {QString::fromStdString(texts::reminderMinutesUnit(locale_)),
            QString::fromStdString(texts::reminderHoursUnit(locale_)),
            QString::fromStdString(texts::reminderDaysUnit(locale_))};
}

QString TaskScheduleReminderRowModel::addLabel() const {
    return QString::fromStdString(texts::reminderAddLabel(locale_));
}

QString TaskScheduleReminderRowModel::invalidMessage() const {
    return QString::fromStdString(texts::scheduleInvalidMessage(locale_));
}

uikit_text::TextInputConfigurationValue TaskScheduleReminderRowModel::amountConfiguration() const {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = texts::reminderAmountLabel(locale_);
    configuration.accessibilityIdentifier = "app-shell-task-detail-reminder-amount";
    configuration.accessibilityLabel = texts::reminderAmountLabel(locale_);
    configuration.maxLength = std::nullopt;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::none;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::no;
    configuration.keyboardType = uikit_text::TextInputKeyboard::numberPad;
    configuration.isEnabled = true;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme_.theme().colors;
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

void TaskScheduleReminderRowModel::toggle(std::int64_t offset) {
    // When the rules give back the same list, write drops it and nothing is emitted.
    write(reminders::toggling(offset, offsets_, maximum_));
}

void TaskScheduleReminderRowModel::toggleChip(int index) {
    // Built again from the current offsets, so an index is good only for the latest chips:
    // removing a custom offset moves the later ones down by one. An index outside the list is
    // ignored.
    const std::vector<std::int64_t> offsets = chipOffsets();
    if (index >= 0 && static_cast<std::size_t>(index) < offsets.size()) {
        toggle(offsets[static_cast<std::size_t>(index)]);
    }
}

void TaskScheduleReminderRowModel::toggleOther() {
    customPresented_ = !customPresented_;
    // Opening or closing drops the error but keeps the typed amount and the unit, so they are back
    // when the entry is opened again.
    customError_.reset();
    Q_EMIT entryChanged();
}

void TaskScheduleReminderRowModel::setAmount(const QString& text) {
    // The same text still goes on while an error shows, because setting the amount is also what
    // clears the error.
    if (text == customAmount_ && !customError_) {
        return;
    }
    customAmount_ = text;
    customError_.reset();
    Q_EMIT entryChanged();
}

void TaskScheduleReminderRowModel::setUnit(app_logic::TaskReminderUnit unit) {
    // As with the amount, choosing the current unit again clears a shown error.
    if (unit == customUnit_ && !customError_) {
        return;
    }
    customUnit_ = unit;
    customError_.reset();
    Q_EMIT entryChanged();
}

void TaskScheduleReminderRowModel::setUnitIndex(int index) {
    if (const auto unit = caseAtIndex(app_logic::kAllTaskReminderUnits, index)) {
        setUnit(*unit);
    }
}

void TaskScheduleReminderRowModel::add() {
    if (!canAdd()) {
        return;
    }
    const auto seconds = reminders::customSeconds(customAmount_.toStdString(), customUnit_);
    if (!seconds) {
        // A failure leaves the entry open with its amount and unit, so the user can correct what
        // was typed. The list is untouched.
        customError_ = seconds.error();
        Q_EMIT entryChanged();
        return;
    }
    // An amount that is good by itself can still be refused against the present list or limit;
    // that error is shown in the same place.
    const auto added = reminders::adding(*seconds, offsets_, maximum_);
    if (!added) {
        customError_ = added.error();
        Q_EMIT entryChanged();
        return;
    }
    // Comes before the entry is reset, so listeners of the signals sent by write still see it open
    // with its amount; the entryChanged at the end reports the closed state.
    write(*added);
    customPresented_ = false;
    // The amount is emptied but the unit is kept for the next entry.
    customAmount_.clear();
    // An error from an earlier try may still be set if the list or limit changed since and the
    // same amount now passes.
    customError_.reset();
    Q_EMIT entryChanged();
}

void TaskScheduleReminderRowModel::write(const Offsets& offsets) {
    if (offsets == offsets_) {
        return;
    }
    offsets_ = offsets;
    // The new list is stored and announced here before the owner hears of it, so an owner that
    // answers with setOffsets of the same list causes no second round.
    offsetsChanged();
    Q_EMIT offsetsWritten(offsets_);
}

}  // namespace quorla::ui
