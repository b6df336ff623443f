// The task row's derived values that hang on no row, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Theme/DynamicTypeSize.h"

namespace quorla::ui {

// Appearances are "standard" or "previousCompleted", ring styles "fill", "checkmark" or
// "mutedCheckmark"; colours are "group.field" paths (TaskListRowViewLogic).
class TaskListRowStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double ringWidth READ ringWidth CONSTANT)
    Q_PROPERTY(double fillGap READ fillGap CONSTANT)

public:
    explicit TaskListRowStyle(QObject* parent = nullptr);

    // The completion ring's line, and the gap between it and its disc.
    [[nodiscard]] static double ringWidth();
    [[nodiscard]] static double fillGap();

    // How many meta items fit (0: the first alone, shortened).
    Q_INVOKABLE static int metaCandidate(const QVariantList& widths, double spacing,
                                         double available);
    // 1, or 0 for no limit.
    Q_INVOKABLE static int titleLineLimit(quorla::ui::DynamicTypeSize dynamicTypeSize);
    Q_INVOKABLE static QString ringStyle(const QString& appearance);
    // "ring", "disc" and "checkmark", each empty where the style draws none.
    Q_INVOKABLE static QVariantMap ringColors(const QString& style, bool completed);
    Q_INVOKABLE static QString metaColorPath(const QString& appearance);
    Q_INVOKABLE static QString titleDoneColorPath(const QString& appearance);
    // Each action the row offers with the shortcut that does it ("Move later: Alt+Down"), joined
    // by ", "; empty when it offers none.
    Q_INVOKABLE static QString actionDescription(quorla::l10n::AppLocale locale, bool selecting,
                                                 bool hasMore, bool hasMoveEarlier,
                                                 bool hasMoveLater, bool hasDelete);
    // The raw value of the offered action whose shortcut `key` with `modifiers` is (the keypad's
    // own modifier aside), else "".
    Q_INVOKABLE static QString shortcutAction(int key, int modifiers, bool selecting, bool hasMore,
                                              bool hasMoveEarlier, bool hasMoveLater,
                                              bool hasDelete);
    Q_INVOKABLE static QString pinnedLabel(quorla::l10n::AppLocale locale);
    // `font` struck through: Qt draws the line in the text's own colour.
    Q_INVOKABLE static QFont struckOut(QFont font);
    // "Completed" or "Open".
    Q_INVOKABLE static QString completionValue(quorla::l10n::AppLocale locale, bool completed);
};

}  // namespace quorla::ui
