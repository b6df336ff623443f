// The list manager of the current workspace: its lists as rows, the new-list field, the flow of
// menus and dialogs, and the list actions it starts through the account data controller.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include "AppLogic/ListManager/ListManagerModel.h"
#include "AppLogic/ListManager/ListManagerReorderLogic.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"

namespace quorla::app_logic {
class AccountDataController;
class UUIDGenerator;
}  // namespace quorla::app_logic

namespace quorla::local_db {
struct LocalReadyTaskListState;
}

namespace quorla::app_composition {

class AccountDataStore;

// Main thread only; the root shell makes one each time it shows the list manager. It keeps no
// copy of the lists: rows are derived from the account data store's state on every read
// (`rowsChanged` follows its `stateChanged`), and every change runs a list action through its
// controller. While `busy`, `create`, `send` and `move` do nothing; failures become the name error
// or a notice. Every other signal fires only on a change.
class ListManagerStore final : public QObject, public app_logic::ListManagerModel {
    Q_OBJECT
    Q_PROPERTY(
        QString createName READ createNameText WRITE setCreateNameText NOTIFY createNameChanged)
    Q_PROPERTY(QString createNameError READ createNameErrorText NOTIFY createNameErrorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // Asks the owner to show the task list of a list.
    using OpenList = std::function<void(const domain::ListId&)>;

    // `accountData` is the application's and outlives the store. `createListID` names new lists;
    // `orderKeySuffixes` gives the uniqueness suffix of a dragged list's provisional order key.
    ListManagerStore(AccountDataStore* accountData, std::function<domain::ListId()> createListID,
                     OpenList onOpenList, std::function<void()> onClose,
                     std::shared_ptr<app_logic::UUIDGenerator> orderKeySuffixes,
                     QObject* parent = nullptr);

    [[nodiscard]] std::vector<app_logic::ListManagerRow> rows() const override;
    [[nodiscard]] std::string createName() const override { return createName_; }
    [[nodiscard]] std::optional<std::string> createNameError() const override {
        return createNameError_;
    }
    [[nodiscard]] bool busy() const override { return busy_; }
    [[nodiscard]] app_logic::ListManagerFlowState flow() const override { return flow_; }
    [[nodiscard]] std::optional<app_logic::ListManagerNoticeRequest> notice() const override {
        return notice_;
    }

    // The texts for QML; "" for no name error.
    [[nodiscard]] QString createNameText() const { return QString::fromStdString(createName_); }
    void setCreateNameText(const QString& name) { setCreateName(name.toStdString()); }
    [[nodiscard]] QString createNameErrorText() const {
        return QString::fromStdString(createNameError_.value_or(""));
    }

    void setCreateName(const std::string& name) override;
    QCoro::Task<void> create() override;
    // Returns once the effect the event led to has run.
    QCoro::Task<void> send(app_logic::ListManagerFlowEvent event) override;
    QCoro::Task<void> selectList(domain::ListId listId) override;
    // The returned task saves the move; the moved row shows in its new place meanwhile, and until
    // the account's local state has caught up. It ends the display of a move whose save failed
    // even when the store is gone by then.
    std::optional<runtime::TaskHandle<void>> move(const std::set<std::ptrdiff_t>& fromOffsets,
                                                  std::ptrdiff_t toOffset) override;
    void close() override;

Q_SIGNALS:
    void rowsChanged();
    void createNameChanged();
    void createNameErrorChanged();
    void busyChanged();
    void flowChanged();
    void noticeChanged();

private:
    [[nodiscard]] const local_db::LocalReadyTaskListState* readyState() const;
    [[nodiscard]] std::optional<domain::List> findList(const domain::ListId& listId) const;
    [[nodiscard]] std::vector<app_logic::ListManagerFlowList> flowLists() const;
    [[nodiscard]] app_logic::ListManagerFlowTransition transition(
        const app_logic::ListManagerFlowEvent& event, std::optional<int> taskCount) const;

    QCoro::Task<void> runEffect(app_logic::ListManagerFlowEffect effect);
    QCoro::Task<void> renameList(app_logic::ListManagerFlowEffect::Rename effect);
    QCoro::Task<void> deleteWithTasks(app_logic::ListManagerFlowEffect::DeleteWithTasks effect);
    QCoro::Task<void> deleteAndMove(app_logic::ListManagerFlowEffect::DeleteAndMove effect);
    static QCoro::Task<void> saveMove(QPointer<ListManagerStore> store,
                                      QPointer<AccountDataStore> accountData,
                                      std::shared_ptr<app_logic::AccountDataController> controller,
                                      app_logic::ListManagerReorderChange change,
                                      QUuid presentation);

    void setCreateNameError(std::optional<std::string> error);
    void setBusy(bool busy);
    void setFlow(app_logic::ListManagerFlowState flow);
    void postNotice(app_logic::ListManagerNotice notice);

    std::string createName_;
    std::optional<std::string> createNameError_;
    bool busy_ = false;
    app_logic::ListManagerFlowState flow_ = app_logic::ListManagerFlowState::initial();
    std::optional<app_logic::ListManagerNoticeRequest> notice_;
    AccountDataStore* accountData_;
    std::function<domain::ListId()> createListID_;
    OpenList onOpenList_;
    std::function<void()> onClose_;
    std::shared_ptr<app_logic::UUIDGenerator> orderKeySuffixes_;
    int noticeRequestID_ = 0;
};

}  // namespace quorla::app_composition
