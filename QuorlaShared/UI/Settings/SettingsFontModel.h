// What the font screen shows: the default row and the shown language's families, which is chosen,
// which downloads and how far; a row's choice goes to the store in a task of its own.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "L10n/Runtime/AppLocale.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Theme/DynamicTypeSize.h"

namespace quorla::ui {

// Made by the host over the application's stores, which outlive it; the screen binds `locale` and
// `dynamicTypeSize` to the environment's. Keeps nothing of its own.
class SettingsFontModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the settings")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(quorla::ui::DynamicTypeSize dynamicTypeSize READ dynamicTypeSize WRITE
                   setDynamicTypeSize NOTIFY rowsChanged)
    Q_PROPERTY(QString title READ title NOTIFY localeChanged)
    Q_PROPERTY(QString downloadingText READ downloadingText NOTIFY localeChanged)
    // {id ("" for the default), identifier, name, font (the name's font: the family's face once
    // registered, the system's before and for the default), selected, downloading}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // While a download runs every row is disabled.
    Q_PROPERTY(bool locked READ locked NOTIFY rowsChanged)
    // The download's fraction, or undefined while none is known.
    Q_PROPERTY(QVariant fraction READ fraction NOTIFY rowsChanged)

public:
    SettingsFontModel(DisplaySettingsStore* display, NoticeStore* notices,
                      QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] DynamicTypeSize dynamicTypeSize() const { return dynamicTypeSize_; }
    void setDynamicTypeSize(DynamicTypeSize size);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString downloadingText() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool locked() const;
    [[nodiscard]] QVariant fraction() const;

    // Chooses the family `id` ("" for the system font) in a task nobody keeps: leaving the screen
    // stops neither it nor its notice, which is in the language shown now.
    Q_INVOKABLE void choose(const QString& id);

Q_SIGNALS:
    void localeChanged();
    void rowsChanged();

private:
    QPointer<DisplaySettingsStore> display_;
    QPointer<NoticeStore> notices_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    DynamicTypeSize dynamicTypeSize_ = DynamicTypeSize::large;
};

}  // namespace quorla::ui
