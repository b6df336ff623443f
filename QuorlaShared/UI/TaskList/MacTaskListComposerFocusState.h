// Whether the composer's assignee popover is shown, which takes the keyboard from its input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quorla::ui {

// One per composer, for its lifetime; starts closed. Storing the value it has notifies nobody.
class MacTaskListComposerFocusState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each composer model makes its own.")
    Q_PROPERTY(bool assigneePopoverPresented READ assigneePopoverPresented WRITE
                   setAssigneePopoverPresented NOTIFY assigneePopoverPresentedChanged)

public:
    explicit MacTaskListComposerFocusState(QObject* parent = nullptr);

    [[nodiscard]] bool assigneePopoverPresented() const { return assigneePopoverPresented_; }
    void setAssigneePopoverPresented(bool presented);

Q_SIGNALS:
    void assigneePopoverPresentedChanged();

private:
    bool assigneePopoverPresented_ = false;
};

}  // namespace quorla::ui
