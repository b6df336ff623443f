// The theme as QML reads it: grouped colours, spacing, radii and named fonts as Qt values.
#pragma once

#include <memory>

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "UI/Theme/AppTheme.h"

namespace quorla::ui {

// Built once per theme: the groups are maps of field name to QColor ("surface" holds "canvas",
// "default", ...), "spacing" and "radius" maps of name to length, "fonts" the sixteen named fonts
// as QFont. Equal when the themes are equal.
class ThemeValue {
    Q_GADGET
    Q_PROPERTY(QVariantMap surface READ surface CONSTANT)
    Q_PROPERTY(QVariantMap text READ text CONSTANT)
    Q_PROPERTY(QVariantMap border READ border CONSTANT)
    Q_PROPERTY(QVariantMap accent READ accent CONSTANT)
    Q_PROPERTY(QVariantMap status READ status CONSTANT)
    Q_PROPERTY(QVariantMap overlay READ overlay CONSTANT)
    Q_PROPERTY(QVariantMap notice READ notice CONSTANT)
    Q_PROPERTY(QVariantMap filledActionAccent READ filledActionAccent CONSTANT)
    Q_PROPERTY(QVariantMap spacing READ spacing CONSTANT)
    Q_PROPERTY(QVariantMap radius READ radius CONSTANT)
    Q_PROPERTY(QVariantMap fonts READ fonts CONSTANT)
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QColor selectionColor READ selectionColor CONSTANT)
    Q_PROPERTY(QColor completedFillColor READ completedFillColor CONSTANT)
    Q_PROPERTY(QColor primaryButtonColor READ primaryButtonColor CONSTANT)
    Q_PROPERTY(QColor switchOnColor READ switchOnColor CONSTANT)
    Q_PROPERTY(bool usesSystemGreenForSwitches READ usesSystemGreenForSwitches CONSTANT)

public:
    // The default theme's value.
    ThemeValue();
    explicit ThemeValue(AppTheme theme);

    [[nodiscard]] const AppTheme& theme() const { return values_->theme; }

    [[nodiscard]] const QVariantMap& surface() const { return values_->surface; }
    [[nodiscard]] const QVariantMap& text() const { return values_->text; }
    [[nodiscard]] const QVariantMap& border() const { return values_->border; }
    [[nodiscard]] const QVariantMap& accent() const { return values_->accent; }
    [[nodiscard]] const QVariantMap& status() const { return values_->status; }
    [[nodiscard]] const QVariantMap& overlay() const { return values_->overlay; }
    [[nodiscard]] const QVariantMap& notice() const { return values_->notice; }
    [[nodiscard]] const QVariantMap& filledActionAccent() const {
        return values_->filledActionAccent;
    }
    [[nodiscard]] const QVariantMap& spacing() const { return values_->spacing; }
    [[nodiscard]] const QVariantMap& radius() const { return values_->radius; }
    [[nodiscard]] const QVariantMap& fonts() const { return values_->fonts; }
    [[nodiscard]] const QColor& accentColor() const { return values_->accentColor; }
    [[nodiscard]] const QColor& selectionColor() const { return values_->selectionColor; }
    [[nodiscard]] const QColor& completedFillColor() const { return values_->completedFillColor; }
    [[nodiscard]] const QColor& primaryButtonColor() const { return values_->primaryButtonColor; }
    [[nodiscard]] const QColor& switchOnColor() const { return values_->switchOnColor; }
    [[nodiscard]] bool usesSystemGreenForSwitches() const {
        return values_->theme.usesSystemGreenForSwitches;
    }

    // The colour of a "group.field" path; an invalid colour for any other text.
    Q_INVOKABLE QColor color(const QString& path) const;

    bool operator==(const ThemeValue& other) const {
        return values_ == other.values_ || values_->theme == other.values_->theme;
    }

private:
    struct Values {
        AppTheme theme;
        QVariantMap surface;
        QVariantMap text;
        QVariantMap border;
        QVariantMap accent;
        QVariantMap status;
        QVariantMap overlay;
        QVariantMap notice;
        QVariantMap filledActionAccent;
        QVariantMap spacing;
        QVariantMap radius;
        QVariantMap fonts;
        QColor accentColor;
        QColor selectionColor;
        QColor completedFillColor;
        QColor primaryButtonColor;
        QColor switchOnColor;
    };

    // Shared by the copies: QML copies the value on every read of a binding.
    std::shared_ptr<const Values> values_;
};

}  // namespace quorla::ui
