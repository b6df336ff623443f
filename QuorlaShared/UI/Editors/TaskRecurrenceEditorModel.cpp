/*
 * Holds one private draft of a repeat rule and sends every field edit through setDraft: a setter
 * copies the draft, changes its own field, and setDraft stores the copy and signals only if it
 * differs. Validity, preview rows, weekday chips and the choice of shown sections are worked out
 * from the draft on each read, with no cached results to keep fresh. The interval is also held by
 * a stepper, which is kept in step with the draft in both directions. The edited rule goes back to
 * the host when confirm emits it whole.
 */
#include "UI/Editors/TaskRecurrenceEditorModel.h"

#include <algorithm>
#include <utility>

#include <QVariantMap>

#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Editors/CaseAtIndex.h"

namespace quorla::ui {

namespace {

// The same two bounds go to the stepper and to the clamp in setEvery; separate ranges would let
// the two disagree about the interval.
constexpr std::int64_t kFewestEvery = 1;
constexpr std::int64_t kMostEvery = 1000;
constexpr int kDaysInLongestMonth = 31;

QString recurrenceText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

namespace texts = l10n::AppShell::TaskDetail;

TaskRecurrenceEditorModel::TaskRecurrenceEditorModel(const Input& committed,
                                                     std::vector<std::string> preview,
                                                     PreviewForFields previewForFields,
                                                     QObject* parent)
    : QObject(parent),
      input_(committed),
      preview_(std::move(preview)),
      previewForFields_(std::move(previewForFields)),
      interval_(new Int64Stepper(kFewestEvery, kMostEvery, this)) {
    // Set before the connection below exists, so nothing the stepper emits for its starting value
    // can reach setEvery. The draft thus begins exactly as committed, even with an interval
    // outside the bounds.
    interval_->setValue(input_.every);
    connect(interval_, &Int64Stepper::valueWritten, this,
            [this](qint64 every) { setEvery(every); });
}

// An empty function tests false in previewRows, which is what makes the fixed preview list the one
// shown.
TaskRecurrenceEditorModel::TaskRecurrenceEditorModel(const Input& committed,
                                                     std::vector<std::string> preview,
                                                     QObject* parent)
    : TaskRecurrenceEditorModel(committed, std::move(preview), PreviewForFields(), parent) {}

void TaskRecurrenceEditorModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    // Weekday chips and preview rows carry localized text but notify through draftChanged, so a
    // change of language must emit it too, although the draft itself is the same.
    Q_EMIT draftChanged();
}

void TaskRecurrenceEditorModel::setKind(app_logic::TaskRecurrenceKind kind) {
    // The edit is made on a copy because setDraft compares against input_; changing input_ in
    // place would make the two equal and no signal would go out.
    Input changed = input_;
    changed.kind = kind;
    setDraft(changed);
}

// The lookup goes by position in kAllTaskRecurrenceKinds, while kindIndex reports the enumerator's
// numeric value and kindNames has an order of its own. All three orders must agree, or the editor
// shows one kind and stores another. An index without a case leaves the draft alone.
void TaskRecurrenceEditorModel::setKindIndex(int index) {
    if (const auto kind = caseAtIndex(app_logic::kAllTaskRecurrenceKinds, index)) {
        setKind(*kind);
    }
}

void TaskRecurrenceEditorModel::setEvery(std::int64_t every) {
    Input changed = input_;
    changed.every = std::clamp(every, kFewestEvery, kMostEvery);
    setDraft(changed);
}

// With 1 and 3 chosen, toggling 2 appends it and sorts to 1, 2, 3; toggling 3 then leaves 1, 2.
// Sorting makes the result independent of the order in which days were chosen.
void TaskRecurrenceEditorModel::toggleWeekday(int isoWeekday) {
    Input changed = input_;
    std::vector<std::int64_t>& weekdays = changed.isoWeekdays;
    if (std::ranges::find(weekdays, isoWeekday) != weekdays.end()) {
        std::erase(weekdays, isoWeekday);
    } else {
        weekdays.push_back(isoWeekday);
        std::ranges::sort(weekdays);
    }
    setDraft(changed);
}

void TaskRecurrenceEditorModel::setMonthDay(int day) {
    Input changed = input_;
    changed.monthDay = std::clamp(day, 1, kDaysInLongestMonth);
    setDraft(changed);
}

void TaskRecurrenceEditorModel::setUnit(domain::RecurrenceUnit unit) {
    Input changed = input_;
    changed.unit = unit;
    setDraft(changed);
}

// As with the kinds, the order of kAllRecurrenceUnits has to match both the enumerators' values
// and unitNames.
void TaskRecurrenceEditorModel::setUnitIndex(int index) {
    if (const auto unit = caseAtIndex(domain::kAllRecurrenceUnits, index)) {
        setUnit(*unit);
    }
}

void TaskRecurrenceEditorModel::setTime(const QString& time) {
    Input changed = input_;
    // The text enters the draft unparsed; judging it is left to the parse in isValid.
    changed.time = time.toStdString();
    setDraft(changed);
}

bool TaskRecurrenceEditorModel::isValid() const {
    // The parsed rule is dropped and only its presence counts, so the editor uses the same test as
    // the form logic and needs none of its own.
    return app_logic::TaskRecurrenceFormLogic::parse(input_).has_value();
}

std::vector<std::string> TaskRecurrenceEditorModel::previewRows() const {
    // The host's function is called anew on each read with the current draft, so it follows edits;
    // the fixed list does not.
    const std::vector<std::string> values =
        previewForFields_ ? previewForFields_(input_) : preview_;
    std::vector<std::string> rows;
    rows.reserve(values.size());
    for (std::size_t index = 0; index < values.size(); ++index) {
        rows.push_back(texts::recurrencePreviewItem(locale_, index + 1, values[index]));
    }
    return rows;
}

void TaskRecurrenceEditorModel::confirm() {
    // Emits whether or not the draft parses or differs from what was committed, and keeps the
    // draft, so a second call emits it again.
    Q_EMIT committedInputWritten(input_);
}

// This and the next two tests only decide what is shown. The fields of a hidden section stay in
// the draft, so weekdays chosen under the weekly kind are still there after a detour through
// another kind.
bool TaskRecurrenceEditorModel::weekdaysShown() const {
    return input_.kind == app_logic::TaskRecurrenceKind::scheduledWeekly;
}

bool TaskRecurrenceEditorModel::monthDayShown() const {
    return input_.kind == app_logic::TaskRecurrenceKind::scheduledMonthly;
}

bool TaskRecurrenceEditorModel::unitShown() const {
    return input_.kind == app_logic::TaskRecurrenceKind::completionBased;
}

QVariantList TaskRecurrenceEditorModel::weekdayChips() const {
    const std::string_view localeTag = domain::toRawValue(locale_);
    QVariantList chips;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // The identifier is built from the ISO number and not the label, so it stays the same in
        // every language.
        chips.append(QVariantMap{
            {QStringLiteral("label"),
             recurrenceText(app_logic::TaskRecurrenceFormLogic::weekdayLabel(weekday, localeTag))},
            {QStringLiteral("selected"),
             std::ranges::find(input_.isoWeekdays, weekday) != input_.isoWeekdays.end()},
            {QStringLiteral("identifier"),
             QStringLiteral("app-shell-task-detail-recurrence-weekday-%1").arg(weekday)},
        });
    }
    return chips;
}

QStringList TaskRecurrenceEditorModel::previewRowTexts() const {
    QStringList rows;
    for (const std::string& row : previewRows()) {
        rows.append(recurrenceText(row));
    }
    return rows;
}

QStringList TaskRecurrenceEditorModel::kindNames() const {
    return {recurrenceText(texts::recurrenceNoneLabel(locale_)),
            recurrenceText(texts::recurrenceDailyLabel(locale_)),
            recurrenceText(texts::recurrenceWeeklyLabel(locale_)),
            recurrenceText(texts::recurrenceMonthlyLabel(locale_)),
            recurrenceText(texts::recurrenceCompletionLabel(locale_))};
}

QStringList TaskRecurrenceEditorModel::monthDayNames() const {
    QStringList names;
    // Day 1 sits at index 0 and day 31 at index 30, whereas setMonthDay takes the day itself, so a
    // picker has to add one to its index.
    for (int day = 1; day <= kDaysInLongestMonth; ++day) {
        names.append(systemIntegerText(day));
    }
    return names;
}

QStringList TaskRecurrenceEditorModel::unitNames() const {
    return {recurrenceText(texts::recurrenceDaysUnit(locale_)),
            recurrenceText(texts::recurrenceWeeksUnit(locale_)),
            recurrenceText(texts::recurrenceMonthsUnit(locale_))};
}

QVariantMap TaskRecurrenceEditorModel::titles() const {
    return {
        {QStringLiteral("kind"), recurrenceText(texts::recurrenceTypeLabel(locale_))},
        {QStringLiteral("interval"), recurrenceText(texts::recurrenceIntervalLabel(locale_))},
        {QStringLiteral("weekdays"), recurrenceText(texts::recurrenceWeekdaysLabel(locale_))},
        {QStringLiteral("monthDay"), recurrenceText(texts::recurrenceMonthDayLabel(locale_))},
        {QStringLiteral("unit"), recurrenceText(texts::recurrenceUnitLabel(locale_))},
        {QStringLiteral("time"), recurrenceText(texts::recurrenceAppearanceTimeLabel(locale_))},
        {QStringLiteral("preview"), recurrenceText(texts::recurrencePreviewTitle(locale_))},
        {QStringLiteral("invalid"), recurrenceText(texts::scheduleInvalidMessage(locale_))},
    };
}

void TaskRecurrenceEditorModel::setDraft(const Input& input) {
    if (input == input_) {
        return;
    }
    // Stored before the stepper is touched: if setting the stepper leads back into setEvery with
    // the same number, the comparison above finds no difference and the loop ends there. The
    // signal comes last, so listeners find draft and stepper already in agreement.
    input_ = input;
    interval_->setValue(input_.every);
    Q_EMIT draftChanged();
}

}  // namespace quorla::ui
