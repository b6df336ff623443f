// What the list-manager screen reads and sends, written against this interface alone.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/ListManager/ListManagerFlow.h"
#include "AppLogic/ListManager/ListManagerNotice.h"
#include "AppLogic/ListManager/ListManagerRow.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// The list manager of one workspace. Main thread only; the asynchronous requirements resume there.
// Failures surface only through `createNameError`, `notice` and the flow's rejected rename.
class ListManagerModel {
public:
    virtual ~ListManagerModel() = default;

    // The workspace's lists in display order; empty while its data is not ready.
    [[nodiscard]] virtual std::vector<ListManagerRow> rows() const = 0;
    [[nodiscard]] virtual std::string createName() const = 0;
    // The name error code of the last failed create; none once the text changes.
    [[nodiscard]] virtual std::optional<std::string> createNameError() const = 0;
    // True while a create, a task count, a rename, a delete or a reorder runs; `create`, `send`
    // and `move` then do nothing.
    [[nodiscard]] virtual bool busy() const = 0;
    [[nodiscard]] virtual ListManagerFlowState flow() const = 0;
    // The latest notice; a new `id` is a new notice to show.
    [[nodiscard]] virtual std::optional<ListManagerNoticeRequest> notice() const = 0;

    // Stores the text made single-line and clears `createNameError`.
    virtual void setCreateName(const std::string& name) = 0;
    // Creates a list named `createName` after the last list; empties the field on success.
    virtual QCoro::Task<void> create() = 0;
    // Runs the event through the flow (counting the list's tasks first for a delete request),
    // stores the new state and carries out its effect.
    virtual QCoro::Task<void> send(ListManagerFlowEvent event) = 0;
    // Selects the list for the workspace's task list and asks the host to show it.
    virtual QCoro::Task<void> selectList(domain::ListId listId) = 0;
    // Applies a drag and stores the moved list's new place; none when nothing changes or busy.
    virtual std::optional<runtime::TaskHandle<void>> move(
        const std::set<std::ptrdiff_t>& fromOffsets, std::ptrdiff_t toOffset) = 0;
    // Asks the host to close the list manager.
    virtual void close() = 0;
};

}  // namespace quorla::app_logic
