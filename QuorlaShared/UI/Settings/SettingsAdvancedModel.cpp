/*
 * Translates between the display settings store's completed-task visibility and the strings a QML
 * picker works with. Reads go through `visibility()` at each call, so no copy can drift from the
 * store. A choice travels from `select()` into the store, and the store's change signal, passed on
 * by the constructor, makes the bindings read again.
 */
#include "UI/Settings/SettingsAdvancedModel.h"

#include <optional>

#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {
namespace {

using domain::CompletedTaskVisibility;
namespace advanced = l10n::AppShell::Settings::Advanced;

std::string visibilityLabel(CompletedTaskVisibility visibility, l10n::AppLocale locale) {
    switch (visibility) {
        case CompletedTaskVisibility::immediately:
            return advanced::immediatelyLabel(locale);
        case CompletedTaskVisibility::day1:
            return advanced::after1DayLabel(locale);
        case CompletedTaskVisibility::day3:
            return advanced::after3DaysLabel(locale);
        case CompletedTaskVisibility::day7:
            return advanced::after7DaysLabel(locale);
        case CompletedTaskVisibility::day14:
            return advanced::after14DaysLabel(locale);
        case CompletedTaskVisibility::day30:
            return advanced::after30DaysLabel(locale);
        case CompletedTaskVisibility::never:
            return advanced::neverHideLabel(locale);
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new enumerator lacks a label.
    return {};
}

// The stored name is the key shared by `options()`, `selection()` and `select()`, which parses it
// back; it must never be a translated text. The length is passed because a string view need not
// end in a null character.
QString advancedRaw(CompletedTaskVisibility visibility) {
    const std::string_view raw = domain::toRawValue(visibility);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace

SettingsAdvancedModel::SettingsAdvancedModel(DisplaySettingsStore* display, QObject* parent)
    : QObject(parent), display_(display) {
    // Without a store there is nothing to follow: the model still gives its texts and options, and
    // `visibility()` supplies a fixed choice.
    if (display != nullptr) {
        connect(display, &DisplaySettingsStore::completedTaskVisibilityChanged, this,
                &SettingsAdvancedModel::visibilityChanged);
    }
}

std::string SettingsAdvancedModel::footer(CompletedTaskVisibility visibility,
                                          l10n::AppLocale locale) {
    switch (visibility) {
        case CompletedTaskVisibility::immediately:
            return advanced::immediatelyFooter(locale);
        case CompletedTaskVisibility::day1:
            return advanced::after1DayFooter(locale);
        // From here on the cases share one text that takes the day count, so the number has to
        // match the enumerator: `day7` passes 7.
        case CompletedTaskVisibility::day3:
            return advanced::afterDaysFooter(locale, 3, std::nullopt);
        case CompletedTaskVisibility::day7:
            return advanced::afterDaysFooter(locale, 7, std::nullopt);
        case CompletedTaskVisibility::day14:
            return advanced::afterDaysFooter(locale, 14, std::nullopt);
        case CompletedTaskVisibility::day30:
            return advanced::afterDaysFooter(locale, 30, std::nullopt);
        case CompletedTaskVisibility::never:
            return advanced::neverHideFooter(locale);
    }
    return {};
}

void SettingsAdvancedModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    // The selection's name and the footer depend on the locale too, but their properties notify
    // through this signal. Without it they would stay in the old language until the visibility
    // changed. `locale_` is already set, so slots read the new texts.
    Q_EMIT visibilityChanged();
}

QVariantMap SettingsAdvancedModel::texts() const {
    return {
        {QStringLiteral("title"),
         QString::fromStdString(l10n::AppShell::Settings::advancedLabel(locale_))},
        {QStringLiteral("picker"),
         QString::fromStdString(advanced::completedTaskVisibilityLabel(locale_))},
    };
}

QVariantList SettingsAdvancedModel::options() const {
    QVariantList options;
    for (const CompletedTaskVisibility each : domain::allCases<CompletedTaskVisibility>()) {
        options.push_back(QVariantMap{
            {QStringLiteral("value"), advancedRaw(each)},
            {QStringLiteral("text"), QString::fromStdString(visibilityLabel(each, locale_))},
            {QStringLiteral("identifier"),
             QStringLiteral("app-shell-settings-completed-task-visibility-") + advancedRaw(each)},
        });
    }
    return options;
}

QString SettingsAdvancedModel::selection() const {
    return advancedRaw(visibility());
}

QString SettingsAdvancedModel::selectionName() const {
    return QString::fromStdString(visibilityLabel(visibility(), locale_));
}

QString SettingsAdvancedModel::footerText() const {
    return QString::fromStdString(footer(visibility(), locale_));
}

void SettingsAdvancedModel::select(const QString& storedName) {
    const std::optional<CompletedTaskVisibility> chosen =
        domain::fromRawValue<CompletedTaskVisibility>(storedName.toStdString());
    // An unknown name gives none and is dropped. The pointer is tested as well, since it turns
    // null when the store is destroyed. Nothing is emitted here: the screen learns of the change
    // from the store's own signal.
    if (chosen && display_) {
        display_->setCompletedTaskVisibility(*chosen);
    }
}

CompletedTaskVisibility SettingsAdvancedModel::visibility() const {
    // With no store the screen shows the three-day choice, with the label and footer that belong
    // to it.
    return display_ ? display_->completedTaskVisibility() : CompletedTaskVisibility::day3;
}

}  // namespace quorla::ui
