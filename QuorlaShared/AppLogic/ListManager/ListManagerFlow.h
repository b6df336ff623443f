// The values of the list-manager flow: what is open, what the user did, what is to be changed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// The flow's view of one list.
struct ListManagerFlowList {
    domain::ListId id;
    std::string name;

    bool operator==(const ListManagerFlowList&) const = default;
};

// The entries of a list's action menu; `remove` stands for delete, a reserved word.
enum class ListManagerMenuAction { rename, remove };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ListManagerMenuAction> {
    using enum quorla::app_logic::ListManagerMenuAction;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ListManagerMenuAction>>({
            {rename, "rename"},
            {remove, "delete"},
        });
};

namespace quorla::app_logic {

inline constexpr auto kAllListManagerMenuActions = domain::allCases<ListManagerMenuAction>();

struct ListManagerAvailableAction {
    ListManagerMenuAction action = ListManagerMenuAction::rename;
    bool disabled = false;

    bool operator==(const ListManagerAvailableAction&) const = default;
};

// What is open: a list's menu, its rename dialog, the choice of a destination for its tasks, its
// delete dialog (with the number of tasks it holds), or nothing.
struct ListManagerFlowStage {
    struct Menu {
        domain::ListId listId;
        bool operator==(const Menu&) const = default;
    };
    struct Rename {
        domain::ListId listId;
        bool operator==(const Rename&) const = default;
    };
    struct Destination {
        domain::ListId listId;
        bool operator==(const Destination&) const = default;
    };
    struct ConfirmDelete {
        domain::ListId listId;
        int taskCount = 0;
        bool operator==(const ConfirmDelete&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };

    std::variant<Menu, Rename, Destination, ConfirmDelete, Idle> value = Idle{};

    bool operator==(const ListManagerFlowStage&) const = default;
};

// The content of the rename dialog: the text the field starts with and an error code to show.
struct ListManagerRenameRequest {
    std::string initialValue;
    std::optional<std::string> error;

    bool operator==(const ListManagerRenameRequest&) const = default;
};

// The flow's whole state. The counters only grow, by one each time their dialog or menu opens.
struct ListManagerFlowState {
    int deleteDialogRequestId = 0;
    int menuRequestId = 0;
    ListManagerRenameRequest rename;
    int renameDialogRequestId = 0;
    ListManagerFlowStage stage;

    // Counters at 0, an empty rename request, nothing open.
    [[nodiscard]] static ListManagerFlowState initial() { return {}; }

    bool operator==(const ListManagerFlowState&) const = default;
};

// One user gesture or report of the model.
struct ListManagerFlowEvent {
    struct OpenMenu {
        domain::ListId listId;
        bool operator==(const OpenMenu&) const = default;
    };
    struct RunAction {
        domain::ListId listId;
        ListManagerMenuAction action = ListManagerMenuAction::rename;
        bool operator==(const RunAction&) const = default;
    };
    struct MenuSelect {
        std::string key;
        bool operator==(const MenuSelect&) const = default;
    };
    struct RenameConfirm {
        std::string value;
        bool operator==(const RenameConfirm&) const = default;
    };
    struct RenameRejected {
        std::string error;
        domain::ListId listId;
        std::string value;
        bool operator==(const RenameRejected&) const = default;
    };
    struct MenuDismiss {
        bool operator==(const MenuDismiss&) const = default;
    };
    struct RenameDismiss {
        bool operator==(const RenameDismiss&) const = default;
    };
    struct DeleteConfirm {
        bool operator==(const DeleteConfirm&) const = default;
    };
    struct DeleteChooseDestination {
        bool operator==(const DeleteChooseDestination&) const = default;
    };
    struct DeleteCancel {
        bool operator==(const DeleteCancel&) const = default;
    };

    std::variant<OpenMenu, RunAction, MenuSelect, RenameConfirm, RenameRejected, MenuDismiss,
                 RenameDismiss, DeleteConfirm, DeleteChooseDestination, DeleteCancel>
        value;

    bool operator==(const ListManagerFlowEvent&) const = default;
};

// The list change the model is to carry out through the list actions.
struct ListManagerFlowEffect {
    struct Rename {
        domain::ListId listId;
        std::string name;
        bool operator==(const Rename&) const = default;
    };
    struct DeleteWithTasks {
        domain::ListId listId;
        bool requireEmpty = false;
        bool operator==(const DeleteWithTasks&) const = default;
    };
    struct DeleteAndMove {
        domain::ListId listId;
        domain::ListId destinationListId;
        bool operator==(const DeleteAndMove&) const = default;
    };

    std::variant<Rename, DeleteWithTasks, DeleteAndMove> value;

    bool operator==(const ListManagerFlowEffect&) const = default;
};

struct ListManagerFlowTransition {
    ListManagerFlowState state;
    std::optional<ListManagerFlowEffect> effect;

    bool operator==(const ListManagerFlowTransition&) const = default;
};

// The caller's menu texts; `remove` is the delete entry's.
struct ListManagerMenuLabels {
    std::string rename;
    std::string remove;
    std::string destinationTitle;

    [[nodiscard]] const std::string& label(ListManagerMenuAction action) const {
        return action == ListManagerMenuAction::rename ? rename : remove;
    }

    bool operator==(const ListManagerMenuLabels&) const = default;
};

struct ListManagerMenuItem {
    std::string key;
    std::string label;
    bool destructive = false;
    bool disabled = false;

    bool operator==(const ListManagerMenuItem&) const = default;
};

// Items in display order and an optional title.
struct ListManagerMenu {
    std::vector<ListManagerMenuItem> items;
    std::optional<std::string> title;

    bool operator==(const ListManagerMenu&) const = default;
};

}  // namespace quorla::app_logic
