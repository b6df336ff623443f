// The theme as QML reads it: grouped colours, spacing, radii and named fonts as Qt values.
#pragma once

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
    Q_PROPERTY(QVariantMap surface MEMBER surface_ CONSTANT)
    Q_PROPERTY(QVariantMap text MEMBER text_ CONSTANT)
    Q_PROPERTY(QVariantMap border MEMBER border_ CONSTANT)
    Q_PROPERTY(QVariantMap accent MEMBER accent_ CONSTANT)
    Q_PROPERTY(QVariantMap status MEMBER status_ CONSTANT)
    Q_PROPERTY(QVariantMap overlay MEMBER overlay_ CONSTANT)
    Q_PROPERTY(QVariantMap notice MEMBER notice_ CONSTANT)
    Q_PROPERTY(QVariantMap filledActionAccent MEMBER filledActionAccent_ CONSTANT)
    Q_PROPERTY(QVariantMap spacing MEMBER spacing_ CONSTANT)
    Q_PROPERTY(QVariantMap radius MEMBER radius_ CONSTANT)
    Q_PROPERTY(QVariantMap fonts MEMBER fonts_ CONSTANT)
    Q_PROPERTY(QColor accentColor MEMBER accentColor_ CONSTANT)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor_ CONSTANT)
    Q_PROPERTY(QColor completedFillColor MEMBER completedFillColor_ CONSTANT)
    Q_PROPERTY(QColor primaryButtonColor MEMBER primaryButtonColor_ CONSTANT)
    Q_PROPERTY(QColor switchOnColor MEMBER switchOnColor_ CONSTANT)
    Q_PROPERTY(bool usesSystemGreenForSwitches MEMBER usesSystemGreenForSwitches_ CONSTANT)

public:
    // The default theme's value.
    ThemeValue();
    explicit ThemeValue(AppTheme theme);

    [[nodiscard]] const AppTheme& theme() const { return theme_; }

    // The colour of a "group.field" path; an invalid colour for any other text.
    Q_INVOKABLE QColor color(const QString& path) const;

    bool operator==(const ThemeValue& other) const { return theme_ == other.theme_; }

private:
    AppTheme theme_;
    QVariantMap surface_;
    QVariantMap text_;
    QVariantMap border_;
    QVariantMap accent_;
    QVariantMap status_;
    QVariantMap overlay_;
    QVariantMap notice_;
    QVariantMap filledActionAccent_;
    QVariantMap spacing_;
    QVariantMap radius_;
    QVariantMap fonts_;
    QColor accentColor_;
    QColor selectionColor_;
    QColor completedFillColor_;
    QColor primaryButtonColor_;
    QColor switchOnColor_;
    bool usesSystemGreenForSwitches_ = false;
};

}  // namespace quorla::ui
