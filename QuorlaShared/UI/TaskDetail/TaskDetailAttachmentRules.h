// What the task detail's attachment section asks of C++: each row's values from the screen's
// attachment presentation, the add control's form, the section's texts and the calls of the
// host's attachment operations.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/TaskDetail/TaskAttachmentPresentation.h"

namespace quorla::ui {

// Every call takes the screen's `attachmentActions` (a TaskAttachmentActions, or null, when each
// does nothing). The asynchronous operations run in a task of their own per call, started at once
// and neither kept nor cancelled; the others are direct calls. Main thread only.
class TaskDetailAttachmentRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // In the order of TaskDetailAttachmentRowLogic's enumerations.
    enum ClickAction { Nothing, ShowImage, RetryPreview, Open };
    Q_ENUM(ClickAction)
    enum AddControl { Uploading, Retry, Menu };
    Q_ENUM(AddControl)
    // In the order of app_logic::TaskAttachmentPreviewPhase.
    enum PreviewPhase { Waiting, Loading, Loaded, Failed };
    Q_ENUM(PreviewPhase)
    // In the order of app_logic::AttachmentSelectionSource.
    enum SelectionSource { PhotoLibrary, Files };
    Q_ENUM(SelectionSource)

    explicit TaskDetailAttachmentRules(QObject* parent = nullptr);

    // {statusLine, busy, deleteFailed, mainEnabled, deleteEnabled, hasPreview, previewPhase,
    // thumbnail (a sharedImage), clickAction, labelSpacing, hint}.
    Q_INVOKABLE static QVariantMap row(const quorla::ui::TaskAttachmentPresentation& presentation,
                                       const QString& attachmentID, double byteSize,
                                       quorla::l10n::AppLocale locale);
    Q_INVOKABLE static int addControl(const quorla::ui::TaskAttachmentPresentation& presentation);
    // {uploading, add, photoLibrary, files, onlineHint, cancelUpload, cancelOpen, retryDelete,
    // dismissDelete, delete, share}.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);

    Q_INVOKABLE static void upload(QObject* actions, int source);
    Q_INVOKABLE static void cancelUpload(QObject* actions);
    // Captures `anchor` now, where the row is at the click; the task then opens from it.
    Q_INVOKABLE static void open(QObject* actions, const QString& attachmentID,
                                 quorla::ui::UIPresentationAnchor* anchor);
    Q_INVOKABLE static void cancelOpen(QObject* actions);
    Q_INVOKABLE static void retryDelete(QObject* actions, const QString& attachmentID);
    Q_INVOKABLE static void dismissDeleteFailure(QObject* actions);
    Q_INVOKABLE static void retryPreview(QObject* actions, const QString& attachmentID);
};

}  // namespace quorla::ui
