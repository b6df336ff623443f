// The reminder row: preset and custom offset chips, the custom entry of an amount in minutes,
// hours or days, and the messages of a bad entry or a bad list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "AppLogic/TaskDetail/TaskReminderSelectionLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormError.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

// Over the owner's offsets (seconds before the due, in the user's order: nothing sorts them),
// changed only through the selection rules and handed back through `offsetsWritten`. The custom
// entry's state lives as long as the row. Chips are the presets, then each custom offset once, in
// list order; a chip takes taps while selected or while another may be added.
class TaskScheduleReminderRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor that shows the row")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY themeChanged)
    // Each group notifies only what its own inputs change: the chips follow the offsets, the
    // limit and the locale; the custom entry its own edits (and whether another may be added);
    // the texts the locale; the amount field's configuration the locale and the theme.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY chipsChanged)
    Q_PROPERTY(bool listErrorShown READ listErrorShown NOTIFY chipsChanged)
    Q_PROPERTY(bool otherEnabled READ otherEnabled NOTIFY entryChanged)
    Q_PROPERTY(bool customPresented READ customPresented NOTIFY entryChanged)
    Q_PROPERTY(QString customAmount READ customAmount NOTIFY entryChanged)
    Q_PROPERTY(int customUnit READ customUnitIndex NOTIFY entryChanged)
    Q_PROPERTY(bool customErrorShown READ customErrorShown NOTIFY entryChanged)
    Q_PROPERTY(QString title READ title NOTIFY localeChanged)
    Q_PROPERTY(QString otherLabel READ otherLabel NOTIFY localeChanged)
    Q_PROPERTY(QString unitTitle READ unitTitle NOTIFY localeChanged)
    Q_PROPERTY(QStringList unitNames READ unitNames NOTIFY localeChanged)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY localeChanged)
    Q_PROPERTY(QString invalidMessage READ invalidMessage NOTIFY localeChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue amountConfiguration READ
                   amountConfiguration NOTIFY amountConfigurationChanged)

public:
    using Offsets = std::vector<std::int64_t>;

    explicit TaskScheduleReminderRowModel(QObject* parent = nullptr);

    [[nodiscard]] const Offsets& offsets() const { return offsets_; }
    void setOffsets(const Offsets& offsets);
    [[nodiscard]] std::int64_t maximum() const { return maximum_; }
    void setMaximum(std::int64_t maximum);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    // The amount field takes the theme's colours.
    [[nodiscard]] const ThemeValue& theme() const { return theme_; }
    void setTheme(const ThemeValue& theme);

    // One map per chip: "label", "selected", "enabled", "identifier".
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] std::vector<std::int64_t> chipOffsets() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool otherEnabled() const { return canAdd() || customPresented_; }
    [[nodiscard]] bool customPresented() const { return customPresented_; }
    [[nodiscard]] QString customAmount() const { return customAmount_; }
    [[nodiscard]] app_logic::TaskReminderUnit customUnit() const { return customUnit_; }
    [[nodiscard]] int customUnitIndex() const { return static_cast<int>(customUnit_); }
    [[nodiscard]] const std::optional<app_logic::TaskScheduleFormError>& customError() const {
        return customError_;
    }
    [[nodiscard]] bool customErrorShown() const { return customError_.has_value(); }
    [[nodiscard]] bool listErrorShown() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString otherLabel() const;
    [[nodiscard]] QString unitTitle() const;
    // Minutes, hours, days.
    [[nodiscard]] QStringList unitNames() const;
    [[nodiscard]] QString addLabel() const;
    [[nodiscard]] QString invalidMessage() const;
    // No length limit, the text as typed, no autocorrection: the amount is judged only on add.
    [[nodiscard]] uikit_text::TextInputConfigurationValue amountConfiguration() const;

    void toggle(std::int64_t offset);
    // The chip at `index` of `chips`.
    Q_INVOKABLE void toggleChip(int index);
    Q_INVOKABLE void toggleOther();
    Q_INVOKABLE void setAmount(const QString& text);
    void setUnit(app_logic::TaskReminderUnit unit);
    // 0 minutes, 1 hours, 2 days; another index changes nothing.
    Q_INVOKABLE void setUnitIndex(int index);
    Q_INVOKABLE void add();

Q_SIGNALS:
    void offsetsWritten(const std::vector<std::int64_t>& offsets);
    void localeChanged();
    void themeChanged();
    void chipsChanged();
    void entryChanged();
    void amountConfigurationChanged();

private:
    void write(const Offsets& offsets);
    // The offsets or the limit changed: the chips, and whether another may be added.
    void offsetsChanged();

    Offsets offsets_;
    std::int64_t maximum_ = 3;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    ThemeValue theme_;
    bool customPresented_ = false;
    QString customAmount_;
    app_logic::TaskReminderUnit customUnit_ = app_logic::TaskReminderUnit::minutes;
    std::optional<app_logic::TaskScheduleFormError> customError_;
};

}  // namespace quorla::ui
