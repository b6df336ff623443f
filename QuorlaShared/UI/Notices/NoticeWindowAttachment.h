// The invisible item through which a screen registers its notice store, and its look, with the
// presenter of its top-level window.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "DesignTokens/ThemeColorScheme.h"
#include "UI/Notices/NoticeEnvironment.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Theme/DynamicTypeSize.h"
#include "UI/Theme/ThemeValue.h"

namespace quorla::ui {

// Registers with the process's registry. Each change of the store, of the look or of the item's
// window schedules one registration a loop turn later, which does nothing when by then the item is
// gone or in no window, or the store or the window is gone. The window is the item's own, or the
// last window up its transient-parent chain (a sheet is a popup of its window already). It never
// unregisters: a released store's source is pruned by a later registration, or dropped with the
// window's presenter.
class NoticeWindowAttachment : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::NoticeStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY environmentChanged)
    Q_PROPERTY(quorla::ui::DynamicTypeSize dynamicTypeSize READ dynamicTypeSize WRITE
                   setDynamicTypeSize NOTIFY environmentChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY environmentChanged)
    Q_PROPERTY(quorla::design_tokens::ThemeColorScheme colorScheme READ colorScheme WRITE
                   setColorScheme NOTIFY environmentChanged)

public:
    explicit NoticeWindowAttachment(QQuickItem* parent = nullptr);

    [[nodiscard]] NoticeStore* store() const { return store_; }
    void setStore(NoticeStore* store);
    [[nodiscard]] const ThemeValue& theme() const { return environment_.theme; }
    void setTheme(const ThemeValue& theme);
    [[nodiscard]] DynamicTypeSize dynamicTypeSize() const { return environment_.dynamicTypeSize; }
    void setDynamicTypeSize(DynamicTypeSize size);
    [[nodiscard]] bool mirrored() const { return environment_.layoutDirection == Qt::RightToLeft; }
    void setMirrored(bool mirrored);
    [[nodiscard]] design_tokens::ThemeColorScheme colorScheme() const {
        return environment_.colorScheme;
    }
    void setColorScheme(design_tokens::ThemeColorScheme scheme);

Q_SIGNALS:
    void storeChanged();
    void environmentChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void setEnvironment(NoticeEnvironment environment);
    void attachIfPossible();

    QPointer<NoticeStore> store_;
    NoticeEnvironment environment_;
};

}  // namespace quorla::ui
