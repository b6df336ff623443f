// An editor's draft as the editor sheet's session knows it: registered while the editor is shown,
// so that done hands the latest value to the editor.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QPointer>
#include <QQuickItem>
#include <QUuid>
#include <QVariant>

#include "UI/Editors/MacTaskDetailEditorSession.h"

namespace quorla::ui {

// Takes a new identifier each time it is shown and registers under it, again on every change of
// `value`; removes the registration when hidden, destroyed or moved to another session. The
// session's confirmation emits `confirmed` with the latest value. Without a session nothing is
// registered and nothing is ever confirmed.
class MacTaskDetailEditorDraft : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(quorla::ui::MacTaskDetailEditorSession* session READ session WRITE setSession NOTIFY
                   sessionChanged)

public:
    explicit MacTaskDetailEditorDraft(QQuickItem* parent = nullptr);
    ~MacTaskDetailEditorDraft() override;

    [[nodiscard]] QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    [[nodiscard]] MacTaskDetailEditorSession* session() const { return session_; }
    void setSession(MacTaskDetailEditorSession* session);
    // The identifier of the current appearance; null while hidden.
    [[nodiscard]] QUuid identifier() const { return identifier_; }

Q_SIGNALS:
    void valueChanged();
    void sessionChanged();
    void confirmed(const QVariant& value);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    [[nodiscard]] bool shown() const { return isComponentComplete() && isVisible(); }
    void followVisibility();
    void registerDraft();
    void unregisterDraft();

    QVariant value_;
    QPointer<MacTaskDetailEditorSession> session_;
    QUuid identifier_;
};

}  // namespace quorla::ui
