// The task detail screen's inputs over a real task detail store, fed as the application's host
// feeds them, for the tests of the screen and its sections.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskDetail/TaskAttachmentPresentation.h"
#include "UI/TaskDetail/TaskDetailScheduleSummaryValue.h"
#include "UI/TaskDetail/TaskDetailScreenActions.h"
#include "UI/TaskDetail/TaskDetailViewDataValue.h"

namespace quorla::ui::testing {

// A TaskDetailScreen filling its parent, every input bound to the root's "binder" (a harness) and
// every text written back to it; it sets the root's `shownView`.
[[nodiscard]] QString taskDetailScreenQml();

// Every property follows the store and notifies `changed` on each of its changes: the view data
// with the host's member labels, the texts and drafts, the error texts for the store's codes and
// the flags, all in `locale`. `actions` name themselves in `calls` ("onTitleBlur", "onToggleSubtask
// s1", ...) and then start the store's entry point the host binds them to. `focusCommentID`, the
// attachment presentation and the attachment actions (none unless set) are the test's to set.
// Main thread only.
class TaskDetailScreenHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(quorla::ui::TaskDetailViewDataValue data READ data NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString subtaskDraft READ subtaskDraft NOTIFY changed)
    Q_PROPERTY(QString commentDraft READ commentDraft NOTIFY changed)
    Q_PROPERTY(QString editingSubtaskID READ editingSubtaskID NOTIFY changed)
    Q_PROPERTY(QString subtaskEditDraft READ subtaskEditDraft NOTIFY changed)
    Q_PROPERTY(QString lastAddedSubtaskID READ lastAddedSubtaskID NOTIFY changed)
    Q_PROPERTY(QString deviceTimeZone READ deviceTimeZone NOTIFY changed)
    Q_PROPERTY(QString titleError READ titleError NOTIFY changed)
    Q_PROPERTY(QString noteError READ noteError NOTIFY changed)
    Q_PROPERTY(QString subtaskError READ subtaskError NOTIFY changed)
    Q_PROPERTY(QString subtaskEditError READ subtaskEditError NOTIFY changed)
    Q_PROPERTY(QString commentError READ commentError NOTIFY changed)
    Q_PROPERTY(bool statusSaving READ statusSaving NOTIFY changed)
    Q_PROPERTY(bool pinSaving READ pinSaving NOTIFY changed)
    Q_PROPERTY(bool childSaving READ childSaving NOTIFY changed)
    Q_PROPERTY(bool subtaskMotionActive READ subtaskMotionActive NOTIFY changed)
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(QUrl guideImageURL READ guideImageURL NOTIFY changed)
    Q_PROPERTY(QString focusCommentID READ focusCommentID WRITE setFocusCommentID NOTIFY changed)
    Q_PROPERTY(quorla::ui::TaskDetailScheduleSummaryValue schedule READ schedule NOTIFY changed)
    Q_PROPERTY(quorla::ui::TaskAttachmentPresentation attachments READ attachments NOTIFY changed)
    Q_PROPERTY(QObject* attachmentActions READ attachmentActions NOTIFY changed)
    Q_PROPERTY(quorla::ui::TaskDetailScreenActions actions READ actions CONSTANT)

public:
    explicit TaskDetailScreenHarness(std::shared_ptr<app_composition::TaskDetailStore> store,
                                     l10n::AppLocale locale = l10n::AppLocale::en);

    [[nodiscard]] app_composition::TaskDetailStore& store() const { return *store_; }

    [[nodiscard]] TaskDetailViewDataValue data() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString note() const;
    [[nodiscard]] QString subtaskDraft() const;
    [[nodiscard]] QString commentDraft() const;
    [[nodiscard]] QString editingSubtaskID() const;
    [[nodiscard]] QString subtaskEditDraft() const;
    [[nodiscard]] QString lastAddedSubtaskID() const;
    [[nodiscard]] QString deviceTimeZone() const;
    [[nodiscard]] QString titleError() const;
    [[nodiscard]] QString noteError() const;
    [[nodiscard]] QString subtaskError() const;
    [[nodiscard]] QString subtaskEditError() const;
    [[nodiscard]] QString commentError() const;
    [[nodiscard]] bool statusSaving() const { return store_->statusSaving(); }
    [[nodiscard]] bool pinSaving() const { return store_->pinSaving(); }
    [[nodiscard]] bool childSaving() const { return store_->childSaving(); }
    [[nodiscard]] bool subtaskMotionActive() const { return store_->subtaskMotionActive(); }
    [[nodiscard]] bool deleting() const { return store_->deleting(); }
    [[nodiscard]] QUrl guideImageURL() const;
    [[nodiscard]] const QString& focusCommentID() const { return focusCommentID_; }
    void setFocusCommentID(const QString& commentID);
    [[nodiscard]] TaskDetailScheduleSummaryValue schedule() const;
    [[nodiscard]] const TaskAttachmentPresentation& attachments() const { return attachments_; }
    void setAttachments(TaskAttachmentPresentation attachments);
    [[nodiscard]] QObject* attachmentActions() const { return attachmentActions_; }
    void setAttachmentActions(QObject* actions);
    [[nodiscard]] const TaskDetailScreenActions& actions() const { return actions_; }

    // The text bindings' writes.
    Q_INVOKABLE void setTitle(const QString& text);
    Q_INVOKABLE void setNote(const QString& text);
    Q_INVOKABLE void setSubtaskDraft(const QString& text);
    Q_INVOKABLE void setCommentDraft(const QString& text);
    Q_INVOKABLE void setSubtaskEditDraft(const QString& text);

    // What a screen makes of its content section's signals.
    Q_INVOKABLE void titleBlurred() const { actions_.onTitleBlur(); }
    Q_INVOKABLE void noteBlurred() const { actions_.onNoteBlur(); }
    Q_INVOKABLE void statusToggled() const { actions_.onStatusChange(); }
    Q_INVOKABLE void noteURLFailed() const { actions_.onOpenNoteURLFailed(); }

    // The actions called so far, in order.
    std::vector<std::string> calls;

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] TaskDetailScreenActions makeActions();

    std::shared_ptr<app_composition::TaskDetailStore> store_;
    l10n::AppLocale locale_;
    QString focusCommentID_;
    TaskAttachmentPresentation attachments_;
    QPointer<QObject> attachmentActions_;
    TaskDetailScreenActions actions_;
};

}  // namespace quorla::ui::testing
