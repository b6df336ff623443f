// The list manager screen's state: the store it shows, the dialogs it has open, the texts of its
// locale, and the gestures that become store calls or flow events.
#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/ListManager/ListManagerFlow.h"
#include "AppLogic/ListManager/ListManagerModel.h"
#include "AppLogic/ListManager/ListManagerNotice.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/ListManager/ListManagerRowsModel.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {

// QML makes one per screen: `ListManagerScreenModel { store: ...; notices: ...; locale:
// Env.appLocale; theme: Env.theme }`. `store` is an object that also implements
// app_logic::ListManagerModel and has its change signals (rowsChanged, createNameChanged,
// createNameErrorChanged, busyChanged, flowChanged, noticeChanged); the first one set serves for
// the screen's life. Main thread only.
class ListManagerScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices WRITE setNotices NOTIFY noticesChanged)
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowsChanged)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY localeChanged)
    Q_PROPERTY(QString createName READ createName NOTIFY createNameChanged)
    Q_PROPERTY(QString createNameError READ createNameError NOTIFY createNameChanged)
    Q_PROPERTY(bool createEnabled READ createEnabled NOTIFY createNameChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue createConfiguration READ
                   createConfiguration NOTIFY configurationsChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue renameConfiguration READ
                   renameConfiguration NOTIFY configurationsChanged)
    Q_PROPERTY(
        quorla::uikit_text::TextInputSubmission* createSubmission READ createSubmission CONSTANT)
    Q_PROPERTY(
        quorla::uikit_text::TextInputSubmission* renameSubmission READ renameSubmission CONSTANT)
    Q_PROPERTY(QString renameName READ renameName WRITE setRenameName NOTIFY renameNameChanged)
    Q_PROPERTY(bool renamePresented READ renamePresented NOTIFY renamePresentedChanged)
    Q_PROPERTY(
        bool renameFocused READ renameFocused WRITE setRenameFocused NOTIFY renameFocusedChanged)
    Q_PROPERTY(QString renameError READ renameError NOTIFY flowChanged)
    Q_PROPERTY(bool deletePresented READ deletePresented NOTIFY deletePresentedChanged)
    Q_PROPERTY(QString deleteLabel READ deleteLabel NOTIFY flowChanged)
    // The delete confirmation's title, naming the list ("Delete this list?" for a list gone from
    // the rows).
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY flowChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY flowChanged)
    Q_PROPERTY(bool canMoveBeforeDeleting READ canMoveBeforeDeleting NOTIFY flowChanged)
    Q_PROPERTY(QString destinationListId READ destinationListId NOTIFY destinationChanged)
    Q_PROPERTY(QVariantList destinationItems READ destinationItems NOTIFY flowChanged)

public:
    explicit ListManagerScreenModel(QObject* parent = nullptr);

    [[nodiscard]] QObject* store() const { return storeObject_; }
    // Takes the first object that implements the model; later ones are ignored.
    void setStore(QObject* store);
    [[nodiscard]] NoticeStore* notices() const { return notices_; }
    void setNotices(NoticeStore* notices);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] const ThemeValue& theme() const { return theme_; }
    void setTheme(const ThemeValue& theme);

    [[nodiscard]] QAbstractItemModel* rows() { return &rows_; }
    [[nodiscard]] int rowCount() const { return static_cast<int>(rows_.rows().size()); }
    [[nodiscard]] QVariantMap texts() const;
    // Only Arabic lays the screen out right to left.
    [[nodiscard]] bool rightToLeft() const { return locale_ == l10n::AppLocale::ar; }
    [[nodiscard]] QString createName() const;
    // The message for the create field's error code; "" for none.
    [[nodiscard]] QString createNameError() const;
    [[nodiscard]] bool createEnabled() const;
    [[nodiscard]] bool busy() const { return model_ != nullptr && model_->busy(); }
    [[nodiscard]] uikit_text::TextInputConfigurationValue createConfiguration() const;
    [[nodiscard]] uikit_text::TextInputConfigurationValue renameConfiguration() const;
    [[nodiscard]] uikit_text::TextInputSubmission* createSubmission() { return &createSubmission_; }
    [[nodiscard]] uikit_text::TextInputSubmission* renameSubmission() { return &renameSubmission_; }

    [[nodiscard]] QString renameName() const { return renameName_; }
    void setRenameName(const QString& name);
    [[nodiscard]] bool renamePresented() const { return renamePresented_; }
    [[nodiscard]] bool renameFocused() const { return renameFocused_; }
    void setRenameFocused(bool focused);
    [[nodiscard]] QString renameError() const;
    [[nodiscard]] bool deletePresented() const { return deletePresented_; }
    [[nodiscard]] QString deleteLabel() const;
    [[nodiscard]] QString deleteTitle() const;
    [[nodiscard]] QString deleteMessage() const;
    [[nodiscard]] bool canMoveBeforeDeleting() const;
    // The list whose destination dialog is open; "" while none is.
    [[nodiscard]] QString destinationListId() const;
    // {key, label, identifier} for each list that can take the tasks.
    [[nodiscard]] QVariantList destinationItems() const;

    // The create field's edit, made single-line.
    Q_INVOKABLE void setCreateName(const QString& text);
    Q_INVOKABLE void submitCreate();
    Q_INVOKABLE void openList(const QString& listId);
    Q_INVOKABLE void close();
    // A row menu entry or named action ("rename" or "delete"); nothing while busy or disabled.
    Q_INVOKABLE void runAction(const QString& listId, const QString& action);
    // The enabled named actions of a row, rename before delete; none while busy.
    Q_INVOKABLE QStringList accessibilityActions(const QString& listId) const;
    // A drop of `strings` on the row of `listId`: true when a move started.
    Q_INVOKABLE bool handleDrop(const QStringList& strings, const QString& listId);
    Q_INVOKABLE void confirmRename();
    // The rename sheet's close control: closes it and sends the dismissal.
    Q_INVOKABLE void closeRename();
    // The rename sheet has closed, whatever closed it.
    Q_INVOKABLE void renameClosed();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void chooseDestinationBeforeDeleting();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void selectDestination(const QString& key);
    Q_INVOKABLE void cancelDestination();
    // The destination dialog has closed; without a choice it sends the dismissal.
    Q_INVOKABLE void destinationClosed();

    // Sends `events` in order, each awaited, then shows the model's notice.
    void sendEvents(std::vector<app_logic::ListManagerFlowEvent> events);
    // Shows a request once through `notices`.
    void showNotice(const std::optional<app_logic::ListManagerNoticeRequest>& request);

Q_SIGNALS:
    void storeChanged();
    void noticesChanged();
    void localeChanged();
    void themeChanged();
    void rowsChanged();
    void createNameChanged();
    void busyChanged();
    void configurationsChanged();
    void renameNameChanged();
    void renamePresentedChanged();
    void renameFocusedChanged();
    void flowChanged();
    void deletePresentedChanged();
    void destinationChanged();

private Q_SLOTS:
    void storeFlowChanged();
    void storeNoticeChanged();
    void storeRowsChanged();

private:
    enum class Request { rename, menu, deleteDialog };

    [[nodiscard]] std::vector<app_logic::ListManagerFlowList> flowLists() const;
    [[nodiscard]] int deleteTaskCount() const;
    void postRequest(Request request);
    void runRequest(Request request, int generation);
    void setRenamePresented(bool presented);
    void setDeletePresented(bool presented);
    void setDestinationPresented(bool presented);
    [[nodiscard]] QString nameErrorMessage(const std::optional<std::string>& code) const;

    QPointer<QObject> storeObject_;
    app_logic::ListManagerModel* model_ = nullptr;
    QPointer<NoticeStore> notices_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    ThemeValue theme_;
    ListManagerRowsModel rows_;
    uikit_text::TextInputSubmission createSubmission_;
    uikit_text::TextInputSubmission renameSubmission_;

    QString renameName_;
    bool renamePresented_ = false;
    bool renameFocused_ = false;
    bool deletePresented_ = false;
    bool destinationPresented_ = false;
    bool destinationSelected_ = false;
    std::optional<int> lastNoticeID_;
    std::optional<int> observedNoticeID_;
    app_logic::ListManagerFlowState observedFlow_;
    int renameGeneration_ = 0;
    int menuGeneration_ = 0;
    int deleteGeneration_ = 0;
};

}  // namespace quorla::ui
