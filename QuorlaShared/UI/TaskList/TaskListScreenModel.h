// The task list screen's state behind its view: the host's inputs, set anew on every change, the
// screen's own presentation state kept for its lifetime, the tab and column decisions and the
// effects the view's measurements start.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>
#include <QQmlComponent>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/TaskList/TaskListLayoutLogic.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"
#include "UI/TaskList/TaskListComposerModel.h"
#include "UI/TaskList/TaskListScreenInputs.h"
#include "UI/TaskList/TaskListScreenViewState.h"

Q_MOC_INCLUDE("UI/TaskList/TaskListPageModel.h")

namespace quorla::ui {

class TaskListPageModel;

// The host makes one each time it shows the screen and calls `setInputs` on every change; the
// view writes its width, its mirroring and what it measures. Tabs reach QML as TaskListTab keys.
// The effects (the column layout report, the pager following the host's tab, the top fade) start
// when the view calls `appeared()` and then run on every change of what they follow. Signals fire
// only on a real change. Main thread only.
//
//     TaskListScreenView { model: host.screen }
class TaskListScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The task list's host makes the screen's model.")
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY columnsChanged)
    Q_PROPERTY(bool usesColumns READ usesColumns NOTIFY columnsChanged)
    Q_PROPERTY(int visibleColumnCount READ visibleColumnCount NOTIFY columnsChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY columnsChanged)
    Q_PROPERTY(double columnSpacerWidth READ columnSpacerWidth NOTIFY columnsChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    Q_PROPERTY(QString currentTab READ currentTabKey NOTIFY tabsChanged)
    Q_PROPERTY(QString shownTab READ shownTabKey NOTIFY tabsChanged)
    // Apart from the shown tab: the columns are made again only when the tabs change.
    Q_PROPERTY(QStringList tabs READ tabKeys NOTIFY tabOrderChanged)
    Q_PROPERTY(
        QString columnScrollRequest READ columnScrollRequest NOTIFY columnScrollRequestChanged)
    // Each list tab's key to its list's label: a column's header.
    Q_PROPERTY(QVariantMap listLabels READ listLabels NOTIFY chromeChanged)
    // The workspace's background image, null without one.
    Q_PROPERTY(QImage backgroundImage READ backgroundImage NOTIFY backgroundImageChanged)
    Q_PROPERTY(bool hasBackgroundImage READ hasBackgroundImage NOTIFY backgroundImageChanged)
    Q_PROPERTY(QQmlComponent* advertisement READ advertisement NOTIFY advertisementComponentChanged)
    Q_PROPERTY(bool showsAdvertisement READ showsAdvertisement NOTIFY advertisementChanged)
    Q_PROPERTY(bool advertisementVisible READ advertisementVisible NOTIFY advertisementChanged)
    Q_PROPERTY(double listTopFade READ listTopFade NOTIFY advertisementChanged)
    Q_PROPERTY(bool keyboardVisible READ keyboardVisible WRITE setKeyboardVisible NOTIFY
                   keyboardVisibleChanged)
    Q_PROPERTY(bool selecting READ selecting NOTIFY bottomBarChanged)
    Q_PROPERTY(double bottomBarHeight READ bottomBarHeight WRITE setBottomBarHeight NOTIFY
                   bottomBarChanged)
    Q_PROPERTY(QRectF listBalloonFrame READ listBalloonFrame WRITE setListBalloonFrame NOTIFY
                   framesChanged)
    Q_PROPERTY(QRectF settingsBalloonFrame READ settingsBalloonFrame WRITE setSettingsBalloonFrame
                   NOTIFY framesChanged)
    Q_PROPERTY(
        QVariant reopenAllConfirmationCount READ reopenAllConfirmationCount NOTIFY reopenAllChanged)
    Q_PROPERTY(quorla::ui::TaskListComposerModel* composer READ composer CONSTANT)
    Q_PROPERTY(quorla::ui::UIPresentationAnchor* listBalloonAnchor READ listBalloonAnchor CONSTANT)
    Q_PROPERTY(
        quorla::ui::UIPresentationAnchor* settingsBalloonAnchor READ settingsBalloonAnchor CONSTANT)
    // The row menu dialog: whether it is up, its title and its entries (as `contextMenu` gives
    // them, without children).
    Q_PROPERTY(bool menuPresented READ menuPresented NOTIFY menuChanged)
    Q_PROPERTY(QString accessibleMenuTitle READ accessibleMenuTitle NOTIFY menuChanged)
    Q_PROPERTY(QVariantList accessibleMenu READ accessibleMenuEntries NOTIFY menuChanged)
    // The task whose deletion awaits confirmation, or "".
    Q_PROPERTY(QString deletingTaskID READ deletingTaskIDText NOTIFY deletionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool selectionSaving READ selectionSaving NOTIFY selectionChanged)

public:
    // `clock` is monotonic; the pages' waits take it.
    TaskListScreenModel(TaskListScreenInputs inputs, std::shared_ptr<runtime::Clock> clock,
                        QObject* parent = nullptr);
    ~TaskListScreenModel() override;

    void setInputs(TaskListScreenInputs inputs);
    [[nodiscard]] const TaskListScreenInputs& inputs() const { return inputs_; }
    [[nodiscard]] const TaskListScreenViewState& viewState() const { return viewState_; }
    [[nodiscard]] const std::shared_ptr<runtime::Clock>& clock() const { return clock_; }

    [[nodiscard]] double width() const { return width_; }
    void setWidth(double width);
    // Columns of at least 320 with 8 between them across the width: whether the screen shows
    // columns at all.
    [[nodiscard]] app_logic::TaskListColumnLayout columnLayout() const;
    [[nodiscard]] bool usesColumns() const { return columnLayout().usesColumns(); }
    // The columns shown: as many as fit, but no more than there are tabs, across the width.
    [[nodiscard]] app_logic::TaskListColumnLayout filledColumnLayout() const;
    [[nodiscard]] int visibleColumnCount() const;
    [[nodiscard]] double columnWidth() const { return filledColumnLayout().columnWidth; }
    // The room after the last column (TaskListScreenTabLogic::columnSpacerWidth).
    [[nodiscard]] double columnSpacerWidth() const;
    [[nodiscard]] bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool rightToLeft);

    [[nodiscard]] TaskListTab currentTab() const;
    // The pager's tab once set, else the current one.
    [[nodiscard]] TaskListTab shownTab() const;
    [[nodiscard]] std::vector<TaskListTab> tabs() const;
    [[nodiscard]] QString currentTabKey() const;
    [[nodiscard]] QString shownTabKey() const;
    [[nodiscard]] QStringList tabKeys() const;
    [[nodiscard]] QString columnScrollRequest() const;

    [[nodiscard]] QVariantMap listLabels() const;
    [[nodiscard]] QImage backgroundImage() const {
        return inputs_.backgroundImage.value_or(QImage());
    }
    [[nodiscard]] bool hasBackgroundImage() const { return !backgroundImage().isNull(); }
    [[nodiscard]] QQmlComponent* advertisement() const { return inputs_.advertisement; }
    // In one column, with no keyboard up, an advertisement given and its slot taller than 0.
    [[nodiscard]] bool showsAdvertisement() const;
    [[nodiscard]] bool advertisementVisible() const { return viewState_.advertisementVisible; }
    [[nodiscard]] double listTopFade() const { return viewState_.listTopFade; }
    [[nodiscard]] bool keyboardVisible() const { return viewState_.keyboardVisible; }
    void setKeyboardVisible(bool visible);
    // While a batch selection is on: the selection bar replaces the composer.
    [[nodiscard]] bool selecting() const;
    [[nodiscard]] double bottomBarHeight() const { return viewState_.bottomBarHeight; }
    void setBottomBarHeight(double height);
    [[nodiscard]] QRectF listBalloonFrame() const { return viewState_.listBalloonFrame; }
    void setListBalloonFrame(const QRectF& frame);
    [[nodiscard]] QRectF settingsBalloonFrame() const { return viewState_.settingsBalloonFrame; }
    void setSettingsBalloonFrame(const QRectF& frame);
    // The count to confirm while the host's reopen-all action asks for it, else undefined.
    [[nodiscard]] QVariant reopenAllConfirmationCount() const;
    [[nodiscard]] TaskListComposerModel* composer() const { return composer_.get(); }
    [[nodiscard]] UIPresentationAnchor* listBalloonAnchor() const {
        return viewState_.listBalloonAnchor;
    }
    [[nodiscard]] UIPresentationAnchor* settingsBalloonAnchor() const {
        return viewState_.settingsBalloonAnchor;
    }

    // The balloon is offered when the host gives one, both frames are measured, no deletion
    // awaits confirmation, no reopen-all confirmation is pending, no menu is up and the balloon
    // has a placement, checked in that order.
    [[nodiscard]] bool balloonOffered(bool hasPlacement) const;
    // What withholds the balloon while it is up.
    void setDeletingTaskID(std::optional<std::string> taskID);
    void setMenuPresented(bool presented);

    // Row menus (TaskListScreenModelMenus.cpp). Texts are in `locale`; `anchor` is the row's
    // presentation anchor, `shareAnchor` the environment's share anchor (both may be null).

    // The entries of a task's menus (TaskListScreenLogic::menuActions); "select" begins a batch
    // selection with the task on the next loop turn.
    [[nodiscard]] std::vector<TaskListMenuAction> menuActions(const std::string& taskID,
                                                              l10n::AppLocale locale) const;
    // The context menu of a task, kept for `chooseContextMenuEntry`: one map per entry with "id",
    // "label", "destructive", "identifier" and "children" (the same maps, without children).
    Q_INVOKABLE QVariantList contextMenu(const QString& taskID, quorla::l10n::AppLocale locale);
    // Runs the entry at `path` (its id, or a submenu's id and a child's) of the task's context
    // menu; anything else does nothing.
    Q_INVOKABLE void chooseContextMenuEntry(const QString& taskID, const QStringList& path,
                                            quorla::ui::UIPresentationAnchor* anchor,
                                            quorla::ui::UIPresentationAnchor* shareAnchor);
    void chooseMenuEntry(const TaskListMenuAction& entry, const std::string& taskID,
                         UIPresentationAnchor* anchor, UIPresentationAnchor* shareAnchor);
    // The row's more: the dialog of its task's entries, titled by the row, on that row.
    Q_INVOKABLE void openRowMenu(const QString& taskID, const QString& title, const QString& tab,
                                 quorla::l10n::AppLocale locale);
    void openRowMenu(const std::string& taskID, const std::string& title, const TaskListTab& tab,
                     l10n::AppLocale locale);
    // The dialog's choice of the entry `id` on the row of `taskID`: a submenu opens 0.45 s after
    // the dialog has closed (unless another opens first), any other entry as in a context menu.
    Q_INVOKABLE void chooseDialogEntry(const QString& taskID, const QString& id,
                                       quorla::ui::UIPresentationAnchor* anchor,
                                       quorla::ui::UIPresentationAnchor* shareAnchor);
    // Whether the dialog is up on this row, and a write from it (TaskListScreenLogic).
    Q_INVOKABLE bool dialogPresented(const QString& taskID, const QString& tab) const;
    Q_INVOKABLE void writeDialogPresented(const QString& taskID, const QString& tab, bool value);
    [[nodiscard]] bool dialogPresented(const std::string& taskID, const TaskListTab& tab) const;
    void writeDialogPresented(const std::string& taskID, const TaskListTab& tab, bool value);
    [[nodiscard]] bool menuPresented() const { return viewState_.menuPresented; }
    [[nodiscard]] QString accessibleMenuTitle() const;
    [[nodiscard]] QVariantList accessibleMenuEntries() const;
    // The row's delete, and the alert's answers: only confirming deletes, once, the task still
    // awaiting it; both clear it.
    Q_INVOKABLE void requestDelete(const QString& taskID);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    [[nodiscard]] QString deletingTaskIDText() const;
    // The selection bar: the number selected, the saving flag and its two buttons.
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] bool selectionSaving() const;
    Q_INVOKABLE void chooseSelectionAssignees() const;
    Q_INVOKABLE void endSelection() const;

    // The view is on display: the effects run once now and on every later change.
    Q_INVOKABLE void appeared();
    // Renews the column scroll request; then, for another tab that is still offered, shows it
    // and reports it to the host. `key` is a TaskListTab key.
    Q_INVOKABLE void selectTab(const QString& key);
    void selectTab(const TaskListTab& tab);
    // The neighbour `offset` steps away (mirrored right to left) is selected: true; none: false.
    Q_INVOKABLE bool moveTab(int offset);
    // A column's view came on screen or went (`key` a TaskListTab key): the host hears of a tab
    // when its first view appears and when its last goes, or when one goes that never appeared.
    Q_INVOKABLE void columnAppeared(const QString& key);
    Q_INVOKABLE void columnDisappeared(const QString& key);
    void columnAppeared(const TaskListTab& tab);
    void columnDisappeared(const TaskListTab& tab);
    // A movement of the columns the user made has ended with the column of `leadingKey` at the
    // leading edge ("" for none): that tab is selected.
    Q_INVOKABLE void columnScrollSettled(const QString& leadingKey);
    // Asks for `columnScrollDue` on the next loop turn, with the tab shown then; the model asks
    // too when the shown tab, the column scroll request, the column layout or the mirroring
    // changes. Several
    // asks within a turn scroll once; nothing while one page shows.
    Q_INVOKABLE void scheduleColumnScroll();
    // Calls `onNavigate` after a loop turn, so that the menu event that chose the entry has
    // finished; the callback is the one the screen has then.
    void navigateAfterEvent(app_logic::Route route);
    // The advertisement slot's measured height: only crossing 0 changes its visibility.
    Q_INVOKABLE void setAdvertisementHeight(double height);
    // The reopen-all confirmation's answers, passed to the host's action.
    Q_INVOKABLE void cancelReopenAll();
    Q_INVOKABLE void confirmReopenAll();

    // The page of an offered tab (a TaskListTab key), made on first use and kept up to date while
    // the tab is offered; null for any other key. The screen's model owns it.
    Q_INVOKABLE quorla::ui::TaskListPageModel* pageModel(const QString& key);
    [[nodiscard]] TaskListPageModel* pageModel(const TaskListTab& tab);
    // A page served its scroll request for this task.
    void setScrolledTaskID(domain::TaskId taskID);

Q_SIGNALS:
    void columnsChanged();
    void rightToLeftChanged();
    void tabsChanged();
    void tabOrderChanged();
    void columnScrollRequestChanged();
    // The columns put the column of `key` at their leading edge, without animation.
    void columnScrollDue(const QString& key);
    void backgroundImageChanged();
    void advertisementChanged();
    // Apart from the other advertisement values: measuring the slot must not remake it.
    void advertisementComponentChanged();
    void keyboardVisibleChanged();
    void bottomBarChanged();
    void framesChanged();
    void reopenAllChanged();
    // The workspaces, the lists, the Today count or the unread announcements changed: the
    // toolbar and the tab strip read them from the inputs.
    void chromeChanged();
    // Whether a balloon is given, its identifier, or what withholds it changed.
    void balloonChanged();
    void menuChanged();
    void deletionChanged();
    void selectionChanged();

private:
    struct Derived;
    [[nodiscard]] Derived derived() const;
    // Runs `change`, then the effects and the signals of what it changed.
    // `content`: the inputs changed, so the pages rebuild their elements.
    void changing(const std::function<void()>& change, bool content = false);
    void refreshPages(bool content);
    [[nodiscard]] TaskListComposerInputs composerInputs() const;
    // Restarted by every change of `menuPresented`: a submenu chosen in the dialog opens once it
    // has closed, after the delay.
    void followMenuPresented();
    void presentSubmenu(const TaskListMenuAction& submenu);

    TaskListScreenInputs inputs_;
    std::shared_ptr<runtime::Clock> clock_;
    TaskListScreenViewState viewState_;
    double width_ = 0;
    bool rightToLeft_ = false;
    bool appeared_ = false;
    bool columnScrollPosted_ = false;
    std::unique_ptr<TaskListComposerModel> composer_;
    std::map<std::string, TaskListPageModel*> pages_;
    // The last context menu built, and its task.
    std::string contextMenuTaskID_;
    std::vector<TaskListMenuAction> contextMenu_;
    std::optional<runtime::TaskHandle<>> submenuTask_;
};

}  // namespace quorla::ui
