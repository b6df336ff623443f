// A list manager model whose state the test sets, for the states a real store reaches only in
// passing (busy) or never on demand (a given error code). It records the events it is sent.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>

#include "AppLogic/ListManager/ListManagerModel.h"

namespace quorla::ui::testing {

class ScriptedListManagerModel final : public QObject, public app_logic::ListManagerModel {
    Q_OBJECT

public:
    explicit ScriptedListManagerModel(std::vector<app_logic::ListManagerRow> rows);

    [[nodiscard]] std::vector<app_logic::ListManagerRow> rows() const override { return rows_; }
    [[nodiscard]] std::string createName() const override { return createName_; }
    [[nodiscard]] std::optional<std::string> createNameError() const override {
        return createNameError_;
    }
    [[nodiscard]] bool busy() const override { return busy_; }
    [[nodiscard]] app_logic::ListManagerFlowState flow() const override { return flow_; }
    [[nodiscard]] std::optional<app_logic::ListManagerNoticeRequest> notice() const override {
        return std::nullopt;
    }

    void setCreateName(const std::string& name) override;
    QCoro::Task<void> create() override;
    QCoro::Task<void> send(app_logic::ListManagerFlowEvent event) override;
    QCoro::Task<void> selectList(domain::ListId listId) override;
    // Records the move and starts nothing.
    std::optional<runtime::TaskHandle<void>> move(const std::set<std::ptrdiff_t>& fromOffsets,
                                                  std::ptrdiff_t toOffset) override;
    void close() override {}

    void setCreateNameError(std::optional<std::string> error);
    void setBusy(bool busy);

    std::vector<app_logic::ListManagerFlowEvent> sent;
    int moves = 0;

Q_SIGNALS:
    void rowsChanged();
    void createNameChanged();
    void createNameErrorChanged();
    void busyChanged();
    void flowChanged();
    void noticeChanged();

private:
    std::vector<app_logic::ListManagerRow> rows_;
    std::string createName_;
    std::optional<std::string> createNameError_;
    bool busy_ = false;
    app_logic::ListManagerFlowState flow_;
};

}  // namespace quorla::ui::testing
