// The identifier catalogues for QML: each catalogue a map of member name to identifier
// (`Identifiers.appShell.taskDetailClose`), the builders and the derived sets as functions.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace quorla::ui {

// Builders that take a settings choice take its raw value and answer an empty text for any
// other text.
class Identifiers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap aiExtraction READ aiExtraction CONSTANT)
    Q_PROPERTY(QVariantMap appShell READ appShell CONSTANT)
    Q_PROPERTY(QVariantMap batchAssignees READ batchAssignees CONSTANT)
    Q_PROPERTY(QVariantMap stateView READ stateView CONSTANT)
    Q_PROPERTY(QVariantMap taskList READ taskList CONSTANT)
    Q_PROPERTY(QVariantMap iosOnly READ iosOnly CONSTANT)
    Q_PROPERTY(QVariantMap legacyMigration READ legacyMigration CONSTANT)
    Q_PROPERTY(QVariantMap listManager READ listManager CONSTANT)
    Q_PROPERTY(QVariantMap settingsAccount READ settingsAccount CONSTANT)
    Q_PROPERTY(QVariantMap settingsFont READ settingsFont CONSTANT)
    Q_PROPERTY(QVariantMap shareTask READ shareTask CONSTANT)

public:
    // The default argument matters: the QML engine builds a QML_SINGLETON type through a
    // constructor callable without arguments, unless the class offers a static create().
    explicit Identifiers(QObject* parent = nullptr);

    // These getters are the READ accessors of the properties above and carry no Q_INVOKABLE, so
    // QML reads `Identifiers.taskList` without parentheses, while C++ calls them without an
    // instance. A new catalogue needs both the getter and its Q_PROPERTY line. CONSTANT means that
    // no change signal exists, so a getter has to return the same content on each call. A member
    // name absent from the map reads as undefined in QML, and no C++ compile reports it.
    [[nodiscard]] static QVariantMap aiExtraction();
    [[nodiscard]] static QVariantMap appShell();
    [[nodiscard]] static QVariantMap batchAssignees();
    [[nodiscard]] static QVariantMap stateView();
    [[nodiscard]] static QVariantMap taskList();
    [[nodiscard]] static QVariantMap iosOnly();
    [[nodiscard]] static QVariantMap legacyMigration();
    [[nodiscard]] static QVariantMap listManager();
    [[nodiscard]] static QVariantMap settingsAccount();
    [[nodiscard]] static QVariantMap settingsFont();
    [[nodiscard]] static QVariantMap shareTask();

    // Derived sets, as maps of member name to identifier.
    Q_INVOKABLE static QVariantMap appInput(const QString& base);
    // QML looks methods up by name at run time, so renaming an invokable or a map member leaves
    // C++ compiling while the QML callers break. The result is a map, so a caller picks one member
    // from it.
    Q_INVOKABLE static QVariantMap appStateView(const QString& base);
    Q_INVOKABLE static QVariantMap taskRowParts(const QString& base);
    // Returns a single text instead of a map, because it depends on a user as well as on the row's
    // base.
    Q_INVOKABLE static QString taskRowAssignee(const QString& base, const QString& userID);
    Q_INVOKABLE static QVariantMap taskAvatar(const QString& base);

    // App shell.
    Q_INVOKABLE static QString settingsSection(const QString& section);
    Q_INVOKABLE static QString settingsTheme(const QString& mode);
    Q_INVOKABLE static QString settingsPalette(const QString& palette);
    Q_INVOKABLE static QString settingsLocale(const QString& storedValue);
    Q_INVOKABLE static QString settingsAccentPreset(const QString& presetRawValue);
    Q_INVOKABLE static QString taskDetailAssignee(const QString& userID);
    Q_INVOKABLE static QString taskDetailAssigneeAvatar(const QString& userID);
    Q_INVOKABLE static QString taskDetailSavedAssigneeAvatar(const QString& userID);
    Q_INVOKABLE static QString taskDetailSubtask(const QString& subtaskID);
    Q_INVOKABLE static QString taskDetailSubtaskEdit(const QString& subtaskID);
    Q_INVOKABLE static QString taskDetailMoveToList(const QString& listID);
    Q_INVOKABLE static QString taskDetailCommentRow(const QString& commentID);
    // The attachment builders take an ID instead of a position, so an identifier stays with its
    // attachment when rows are reordered or removed.
    Q_INVOKABLE static QString taskDetailAttachmentRow(const QString& attachmentID);
    Q_INVOKABLE static QString taskDetailAttachmentRetry(const QString& attachmentID);
    Q_INVOKABLE static QString taskDetailAttachmentDismiss(const QString& attachmentID);
    Q_INVOKABLE static QString taskDetailAttachmentPreview(const QString& attachmentID);
    Q_INVOKABLE static QString taskDetailAttachmentViewerImage(const QString& attachmentID);
    // Keyed by index, unlike the attachment builders: if an earlier link goes away, the later ones
    // take other identifiers.
    Q_INVOKABLE static QString taskDetailNoteLink(qint64 index);
    Q_INVOKABLE static QString taskDetailInputError(const QString& inputIdentifier);
    // Takes the identifier of a row, such as the text from taskDetailCommentRow, and not the bare
    // ID. Both are QString, so the compiler accepts either one.
    Q_INVOKABLE static QString taskDetailDeleteAction(const QString& rowIdentifier);
    Q_INVOKABLE static QString taskDetailSwipeable(const QString& rowIdentifier);
    Q_INVOKABLE static QString taskDetailCompletion(const QString& rowIdentifier);
    Q_INVOKABLE static QString workspaceMemberMenu(const QString& memberRowIdentifier);
    Q_INVOKABLE static QString workspaceMemberRemove(const QString& memberRowIdentifier);
    Q_INVOKABLE static QString workspaceProfileEmojiOption(const QString& emoji);

    // Task list.
    Q_INVOKABLE static QString taskRow(const QString& taskID);
    Q_INVOKABLE static QString listRow(const QString& listID);
    Q_INVOKABLE static QString workspaceChoice(const QString& workspaceID);
    // Unlike taskDetailSwipeable and taskDetailDeleteAction, this and deleteAction take the task's
    // ID, not a row identifier.
    Q_INVOKABLE static QString swipeable(const QString& taskID);
    Q_INVOKABLE static QString deleteAction(const QString& taskID);
    Q_INVOKABLE static QString section(const QString& sectionID);
    Q_INVOKABLE static QString menuItem(const QString& actionID);
    Q_INVOKABLE static QString composerError(const QString& base);
    Q_INVOKABLE static QString composerListChoice(const QString& listID);
    Q_INVOKABLE static QString composerDueOption(const QString& optionID);
    Q_INVOKABLE static QString composerAssignee(const QString& userID);

    // AI extraction: a mode's raw value (any text, unchanged) and positions from 0.
    Q_INVOKABLE static QString aiExtractionMode(const QString& rawValue);
    // A position names a place, not an item: with rows 0, 1 and 2, removing row 1 moves the last
    // row to position 1, and it takes over that identifier.
    Q_INVOKABLE static QString aiExtractionCandidate(qint64 position);
    Q_INVOKABLE static QString aiExtractionSelection(qint64 position);
    Q_INVOKABLE static QString aiExtractionCandidateDue(qint64 position);
    Q_INVOKABLE static QString aiExtractionImage(qint64 position);
    Q_INVOKABLE static QString aiExtractionImageRemove(qint64 position);
    Q_INVOKABLE static QString aiExtractionEditorSubtask(qint64 position);
    Q_INVOKABLE static QString aiExtractionEditorSubtaskRow(qint64 position);
    Q_INVOKABLE static QString aiExtractionEditorSubtaskDelete(qint64 position);
    // Batch assignees: the identifiers are appended as they are.
    Q_INVOKABLE static QString batchAssigneesAll(const QString& userID);
    Q_INVOKABLE static QString batchAssigneesAllAvatar(const QString& userID);
    Q_INVOKABLE static QString batchAssigneesTask(const QString& taskID);
    // The task comes first, then the user. Both are plain QString, so swapped arguments compile
    // and give a different text.
    Q_INVOKABLE static QString batchAssigneesAvatar(const QString& taskID, const QString& userID);

    // Legacy migration.
    Q_INVOKABLE static QString legacyMigrationGroup(qint64 number);
    Q_INVOKABLE static QString legacyMigrationSelectMembers(qint64 groupNumber);
    // Takes no group number, so the member number alone has to tell members apart: member 1 in two
    // groups would get the same identifier.
    Q_INVOKABLE static QString legacyMigrationMember(qint64 number);

    // Share screens: a row's index from 0.
    Q_INVOKABLE static QString shareTaskAttachment(qint64 index);
};

}  // namespace quorla::ui
