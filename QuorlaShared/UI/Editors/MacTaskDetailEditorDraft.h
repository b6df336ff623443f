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

// Registers with the session of its environment (`Env.editorSession`): under a new identifier
// each time it is shown, again on every change of `value`; the registration goes when the item is
// hidden, destroyed or finds another session. The session's confirmation emits `confirmed` with
// the latest value. Without a session nothing is registered and nothing is ever confirmed.
class MacTaskDetailEditorDraft : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit MacTaskDetailEditorDraft(QQuickItem* parent = nullptr);
    ~MacTaskDetailEditorDraft() override;

    [[nodiscard]] QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    // The identifier of the current appearance; null while hidden.
    [[nodiscard]] QUuid identifier() const { return identifier_; }

Q_SIGNALS:
    void valueChanged();
    void confirmed(const QVariant& value);

protected:
    void classBegin() override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    [[nodiscard]] bool shown() const { return isComponentComplete() && isVisible(); }
    [[nodiscard]] MacTaskDetailEditorSession* session() const;
    void followEnvironment();
    void registerDraft();
    void unregisterDraft();

    QVariant value_;
    QPointer<MacTaskDetailEditorSession> registeredIn_;
    QUuid identifier_;
};

}  // namespace quorla::ui
