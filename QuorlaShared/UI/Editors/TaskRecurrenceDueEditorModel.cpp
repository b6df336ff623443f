/*
 * Edits a private copy of a recurring task's due fields and reminder offsets. A change from QML,
 * the day stepper or the reminder row copies the draft, alters the copy and passes it to setDraft.
 * That ignores an equal draft; otherwise it stores the new one, brings the stepper and the row in
 * line through followDraft and then emits draftChanged. The owner hears of the values through the
 * committed signals, which only confirm emits.
 */
#include "UI/Editors/TaskRecurrenceDueEditorModel.h"

#include <algorithm>
#include <utility>

#include <QVariantMap>

#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

namespace {

constexpr std::int64_t kFewestDaysAfter = 1;
constexpr std::int64_t kMostDaysAfter = 9007199254740991;
constexpr int kNoDueMode = 0;
constexpr int kSameDayMode = 1;
constexpr int kAfterDaysMode = 2;

QString dueEditorText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

namespace texts = l10n::AppShell::TaskDetail;

TaskRecurrenceDueEditorModel::TaskRecurrenceDueEditorModel(
    const Fields& committedFields, const Offsets& committedOffsets,
    app_logic::TaskRecurrenceFormInput recurrence, std::int64_t reminderMaximum, QObject* parent)
    : QObject(parent),
      draft_{committedFields, committedOffsets},
      recurrence_(std::move(recurrence)),
      days_(new Int64Stepper(kFewestDaysAfter, kMostDaysAfter, this)),
      reminderRow_(this, reminderMaximum, [this](const Offsets& offsets) {
          TaskRecurrenceDueDraft changed = draft_;
          changed.offsets = offsets;
          setDraft(changed);
      }) {
    // The stepper emits valueWritten for its own steps, not for setValue, so followDraft can
    // update it without coming back here.
    connect(days_, &Int64Stepper::valueWritten, this,
            [this](qint64 days) { setDaysAfterAppearance(days); });
    followDraft();
}

void TaskRecurrenceDueEditorModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // `enabled` has not changed, so the row is neither made nor dropped and the result is not
    // needed.
    reminderRow_.follow(draft_.fields.enabled, draft_.offsets, locale_);
    Q_EMIT localeChanged();
    // The mode names, the value text and the titles notify through draftChanged, so a new locale
    // has to emit it although the draft is the same.
    Q_EMIT draftChanged();
}

int TaskRecurrenceDueEditorModel::mode() const {
    if (!draft_.fields.enabled) {
        return kNoDueMode;
    }
    // Only exactly 0 is the same day; a negative count reads as after days.
    return draft_.fields.daysAfterAppearance == 0 ? kSameDayMode : kAfterDaysMode;
}

void TaskRecurrenceDueEditorModel::setMode(int mode) {
    if (mode < kNoDueMode || mode > kAfterDaysMode) {
        return;
    }
    TaskRecurrenceDueDraft changed = draft_;
    changed.fields.enabled = mode != kNoDueMode;
    // The day count and the time survive choosing none: from 3 days to none and back to after days
    // gives 3 again. Going through the same day sets 0, so after days then starts at 1.
    if (mode == kNoDueMode) {
        changed.offsets.clear();
    } else if (mode == kSameDayMode) {
        changed.fields.daysAfterAppearance = 0;
    } else if (changed.fields.daysAfterAppearance <= 0) {
        changed.fields.daysAfterAppearance = 1;
    }
    setDraft(changed);
}

void TaskRecurrenceDueEditorModel::setDaysAfterAppearance(std::int64_t days) {
    TaskRecurrenceDueDraft changed = draft_;
    // A count of 0 becomes 1, so this path cannot lead to the same day; that takes setMode.
    changed.fields.daysAfterAppearance = std::clamp(days, kFewestDaysAfter, kMostDaysAfter);
    setDraft(changed);
}

void TaskRecurrenceDueEditorModel::setTime(const QString& time) {
    TaskRecurrenceDueDraft changed = draft_;
    changed.fields.time = time.toStdString();
    setDraft(changed);
}

bool TaskRecurrenceDueEditorModel::relativeDueInvalid() const {
    const auto parsed = app_logic::TaskRecurrenceFormLogic::parse(recurrence_);
    // Covers both a recurrence that does not parse and one that parses to no rule: there is
    // nothing to check the due against, so it is not reported as invalid.
    if (!parsed || !parsed->has_value()) {
        return false;
    }
    return !app_logic::TaskRecurrenceFormLogic::relativeDue(draft_.fields, **parsed).has_value();
}

void TaskRecurrenceDueEditorModel::confirm() {
    Q_EMIT committedFieldsWritten(draft_.fields);
    if (draft_.fields.enabled) {
        Q_EMIT committedOffsetsWritten(draft_.offsets);
    }
}

// The order must match the mode constants, since modeValueText uses the mode as an index. The last
// name counts at least 1 day, the number setMode would choose when the draft stands at 0.
QStringList TaskRecurrenceDueEditorModel::modeNames() const {
    return {
        dueEditorText(texts::recurrenceDueNoneLabel(locale_)),
        dueEditorText(texts::recurrenceDueSameDayLabel(locale_)),
        dueEditorText(texts::recurrenceDueAfterDaysLabel(
            locale_, std::max<std::int64_t>(draft_.fields.daysAfterAppearance, 1), std::nullopt))};
}

QString TaskRecurrenceDueEditorModel::modeValueText() const {
    if (mode() != kAfterDaysMode) {
        return modeNames().at(mode());
    }
    return dueEditorText(texts::recurrenceDueAfterDaysLabel(
        locale_, std::max<std::int64_t>(draft_.fields.daysAfterAppearance, 0), std::nullopt));
}

QVariantMap TaskRecurrenceDueEditorModel::titles() const {
    return {
        {QStringLiteral("mode"), dueEditorText(texts::dueDateLabel(locale_))},
        {QStringLiteral("days"), dueEditorText(texts::recurrenceDueDaysLabel(locale_))},
        {QStringLiteral("time"), dueEditorText(texts::dueTimeLabel(locale_))},
        {QStringLiteral("invalid"), dueEditorText(texts::scheduleInvalidMessage(locale_))},
        {QStringLiteral("explanation"), dueEditorText(texts::recurrenceDueExplanation(locale_))},
    };
}

void TaskRecurrenceDueEditorModel::setDraft(const TaskRecurrenceDueDraft& draft) {
    if (draft == draft_) {
        return;
    }
    draft_ = draft;
    // Done before the signal, so that whoever reads the stepper or the row on draftChanged finds
    // them matching the draft.
    followDraft();
    Q_EMIT draftChanged();
}

void TaskRecurrenceDueEditorModel::followDraft() {
    // May hand the stepper 0, below its minimum of 1, on the same day; setValue takes it as it is,
    // and the next step writes 1.
    days_->setValue(draft_.fields.daysAfterAppearance);
    // The signal is for a row made or dropped; an existing row gets its new offsets inside follow,
    // and the pointer QML holds stays the same.
    if (reminderRow_.follow(draft_.fields.enabled, draft_.offsets, locale_)) {
        Q_EMIT reminderRowChanged();
    }
}

}  // namespace quorla::ui
