// Everything the share task screen shows and does, over the host's bindings and plain inputs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"
#include "AppLogic/ShareExtraction/ShareTaskFile.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionMember.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h"
#include "UI/Components/SharedImage.h"
#include "UI/ShareTaskScreen/ShareTaskDueEditor.h"
#include "UI/TaskDetail/TaskDetailRowsModel.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {

class ShareTaskBindings;

// Made by the share tool's host, one per screen, over the bindings it owns, and given to
// `ShareTaskScreen { model: ... }`; the screen sets `locale` and `theme`. The host sets the plain
// inputs (files, destinations, members, busy, online, the device zone) and hears `close` (the close
// button, also while busy) and `add` (the add button, only while `canAdd`). The screen writes the
// draft's title, memo, due and assignees, the workspace and the list, and nothing else. Every
// value below is derived again from the bindings and inputs whenever one changes (`viewChanged`).
// Thumbnails are made once per file, off the main thread, and kept while the model lives. Main
// thread only.
class ShareTaskScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the share tool's host")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY viewChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY viewChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY viewChanged)
    Q_PROPERTY(bool online READ online NOTIFY viewChanged)
    // screenTitle, add, workspace, noLists, due, destination, clearDue, assignees, titleTooLong,
    // memoTooLong.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY viewChanged)
    Q_PROPERTY(QString title READ title NOTIFY viewChanged)
    Q_PROPERTY(QString memo READ memo NOTIFY viewChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue titleConfiguration READ
                   titleConfiguration NOTIFY viewChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue memoConfiguration READ
                   memoConfiguration NOTIFY viewChanged)
    Q_PROPERTY(bool titleTooLong READ titleTooLong NOTIFY viewChanged)
    Q_PROPERTY(bool memoTooLong READ memoTooLong NOTIFY viewChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY viewChanged)
    Q_PROPERTY(bool hasDue READ hasDue NOTIFY viewChanged)
    // {value (the workspace identifier), text (its name), identifier ("")}, in the given order.
    Q_PROPERTY(QVariantList workspaceOptions READ workspaceOptions NOTIFY viewChanged)
    // The workspace identifier, or "" for none.
    Q_PROPERTY(QString workspaceSelection READ workspaceSelection NOTIFY viewChanged)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY viewChanged)
    Q_PROPERTY(bool showsNoLists READ showsNoLists NOTIFY viewChanged)
    // {value (the list identifier), text (its name), checked}, the selected workspace's writable
    // lists in their order.
    Q_PROPERTY(QVariantList listOptions READ listOptions NOTIFY viewChanged)
    Q_PROPERTY(QString listName READ listName NOTIFY viewChanged)
    Q_PROPERTY(bool assigneesSelected READ assigneesSelected NOTIFY viewChanged)
    Q_PROPERTY(bool formValid READ formValid NOTIFY viewChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY viewChanged)
    // One row per file, by index; values: identifier, fileName, thumbnail (a sharedImage, null
    // until made and when none can be) and showsSymbol (made, and none could be).
    Q_PROPERTY(quorla::ui::TaskDetailRowsModel* attachments READ attachments CONSTANT)
    Q_PROPERTY(bool duePresented READ duePresented NOTIFY viewChanged)
    // While the due sheet is up with fields to edit; null otherwise.
    Q_PROPERTY(quorla::ui::ShareTaskDueEditor* dueEditor READ dueEditor NOTIFY viewChanged)
    Q_PROPERTY(bool assigneesPresented READ assigneesPresented NOTIFY viewChanged)
    // While the assignee sheet is up; null otherwise.
    Q_PROPERTY(quorla::ui::BatchAssigneeSelectionScreenModel* assigneeScreen READ assigneeScreen
                   NOTIFY viewChanged)

public:
    // The task the assignee sheet edits.
    static constexpr std::string_view kAssigneeTaskID = "share-task";

    ShareTaskScreenModel(ShareTaskBindings& bindings, std::shared_ptr<runtime::Clock> clock,
                         QObject* parent = nullptr);
    ~ShareTaskScreenModel() override;

    // Plain inputs. A new file list makes its thumbnails anew; one still being made for the old
    // list is dropped.
    void setFiles(std::vector<app_logic::ShareTaskFile> files);
    void setDestinations(app_logic::ShareExtractionDestinations destinations);
    void setMembers(std::vector<BatchAssigneeSelectionMember> members);
    void setBusy(bool busy);
    void setOnline(bool online);
    // None: domain::systemTimeZoneIdentifier(), read at each use.
    void setDeviceTimeZone(std::optional<std::string> zone);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] const ThemeValue& theme() const { return theme_; }
    void setTheme(const ThemeValue& theme);
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] bool online() const { return online_; }

    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString memo() const;
    // The limit counts characters: 200 (10000), or the text's current count when larger, so a
    // longer shared text stays whole.
    [[nodiscard]] uikit_text::TextInputConfigurationValue titleConfiguration() const;
    [[nodiscard]] uikit_text::TextInputConfigurationValue memoConfiguration() const;
    // Over 200 (10000) Unicode scalars.
    [[nodiscard]] bool titleTooLong() const;
    [[nodiscard]] bool memoTooLong() const;
    // The due's first line in the device zone, or "aiExtraction.noDue".
    [[nodiscard]] QString dueText() const;
    [[nodiscard]] bool hasDue() const;
    [[nodiscard]] QVariantList workspaceOptions() const;
    [[nodiscard]] QString workspaceSelection() const;
    [[nodiscard]] QString workspaceName() const;
    // A workspace is selected and has no writable list.
    [[nodiscard]] bool showsNoLists() const;
    [[nodiscard]] QVariantList listOptions() const;
    [[nodiscard]] QString listName() const;
    [[nodiscard]] bool assigneesSelected() const;
    // A title that is not blank once white space and line breaks are trimmed, within both limits.
    [[nodiscard]] bool formValid() const;
    // Not busy, online, a valid form and a list; neither the workspace nor the list's workspace is
    // checked.
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] TaskDetailRowsModel* attachments() { return &attachments_; }
    [[nodiscard]] bool duePresented() const { return duePresented_; }
    [[nodiscard]] ShareTaskDueEditor* dueEditor() const { return dueEditor_; }
    [[nodiscard]] bool assigneesPresented() const { return assigneeScreen_ != nullptr; }
    [[nodiscard]] BatchAssigneeSelectionScreenModel* assigneeScreen() const {
        return assigneeScreen_;
    }

    Q_INVOKABLE void writeTitle(const QString& title);
    Q_INVOKABLE void writeMemo(const QString& memo);
    Q_INVOKABLE void clearDue();
    Q_INVOKABLE void chooseWorkspace(const QString& workspaceID);
    Q_INVOKABLE void chooseList(const QString& listID);
    // The due row: the sheet opens, with the draft's due as fields when they can be made.
    Q_INVOKABLE void openDue();
    // The due sheet went, however: fields that parse become the draft's due (without reminders);
    // others change nothing.
    Q_INVOKABLE void dismissDue();
    // The assignee chip: the sheet opens over the draft as the one task "share-task".
    Q_INVOKABLE void openAssignees();
    // The assignee sheet went, however: its outcome is handed back (once) and the sheet dropped.
    Q_INVOKABLE void dismissAssignees();
    // The assignee sheet's outcome: the first result for "share-task" sets the draft's assignees;
    // without one nothing changes.
    void assigneesChosen(const std::vector<app_logic::BatchAssigneeSelectionResult>& results);
    // The close button: `close`. The add button: `add`, only while adding is possible.
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void requestAdd();

Q_SIGNALS:
    void viewChanged();
    void close();
    void add();

private:
    [[nodiscard]] const app_logic::ShareExtractionWorkspace* selectedWorkspace() const;
    [[nodiscard]] std::vector<domain::List> writableLists() const;
    [[nodiscard]] std::string deviceTimeZone() const;
    [[nodiscard]] uikit_text::TextInputConfiguration inputConfiguration() const;
    void updateDraft(const std::function<void(app_logic::AIExtractionDraft&)>& change);
    void publishAttachments();
    void makeThumbnails();

    ShareTaskBindings& bindings_;
    std::shared_ptr<runtime::Clock> clock_;
    std::shared_ptr<const std::vector<app_logic::ShareTaskFile>> files_;
    app_logic::ShareExtractionDestinations destinations_;
    std::vector<BatchAssigneeSelectionMember> members_;
    bool busy_ = false;
    bool online_ = false;
    std::optional<std::string> deviceTimeZone_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    ThemeValue theme_;
    TaskDetailRowsModel attachments_;
    // Per file: none while being made, else what was made (maybe a null image).
    std::vector<std::optional<SharedImage>> thumbnails_;
    int thumbnailGeneration_ = 0;
    bool duePresented_ = false;
    QPointer<ShareTaskDueEditor> dueEditor_;
    QPointer<BatchAssigneeSelectionScreenModel> assigneeScreen_;
};

}  // namespace quorla::ui
