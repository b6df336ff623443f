/*
 * Answers the list manager's interface from plain fields: a setter overwrites its field and emits
 * the matching change signal, and the coroutines finish without suspending and leave the rows as
 * they are. What the screen asked for is read afterwards from `sent` and `moves`.
 */
#include "UI/testing/ListManager/ScriptedListManagerModel.h"

#include <utility>

namespace quorla::ui::testing {

ScriptedListManagerModel::ScriptedListManagerModel(std::vector<app_logic::ListManagerRow> rows)
    : rows_(std::move(rows)) {}

void ScriptedListManagerModel::setCreateName(const std::string& name) {
    createName_ = name;
    Q_EMIT createNameChanged();
}

QCoro::Task<void> ScriptedListManagerModel::create() {
    co_return;
}

QCoro::Task<void> ScriptedListManagerModel::send(app_logic::ListManagerFlowEvent event) {
    sent.push_back(std::move(event));
    co_return;
}

QCoro::Task<void> ScriptedListManagerModel::selectList(domain::ListId /*listId*/) {
    co_return;
}

std::optional<runtime::TaskHandle<void>> ScriptedListManagerModel::move(
    const std::set<std::ptrdiff_t>& /*fromOffsets*/, std::ptrdiff_t /*toOffset*/) {
    ++moves;
    return std::nullopt;
}

void ScriptedListManagerModel::setCreateNameError(std::optional<std::string> error) {
    createNameError_ = std::move(error);
    Q_EMIT createNameErrorChanged();
}

// The signal goes out even when the value stays the same.
void ScriptedListManagerModel::setBusy(bool busy) {
    busy_ = busy;
    Q_EMIT busyChanged();
}

}  // namespace quorla::ui::testing
