/*
 * Sorts a menu entry's key into one of three cases by its prefix and hashes the result
 * consistently with its equality, so that identities can serve as keys in unordered containers.
 */
#include "UI/TaskList/TaskListMenuIdentity.h"

#include <string>

#include "Domain/Core/Hashing.h"

namespace quorla::ui {

namespace {

constexpr std::string_view kAssigneePrefix = "assignee:";
constexpr std::string_view kListPrefix = "list:";

}  // namespace

TaskListMenuIdentity TaskListMenuIdentity::of(std::string_view key) {
    if (key.starts_with(kAssigneePrefix)) {
        return {Assignee{domain::UserId{std::string(key.substr(kAssigneePrefix.size()))}}};
    }
    if (key.starts_with(kListPrefix)) {
        return {List{domain::ListId{std::string(key.substr(kListPrefix.size()))}}};
    }
    // A key without either prefix is kept whole, so distinct keys stay distinct; an empty key
    // gives an empty byte list.
    return {Action{std::vector<std::uint8_t>(key.begin(), key.end())}};
}

}  // namespace quorla::ui

std::size_t std::hash<quorla::ui::TaskListMenuIdentity>::operator()(
    const quorla::ui::TaskListMenuIdentity& identity) const noexcept {
    using Identity = quorla::ui::TaskListMenuIdentity;
    using quorla::domain::hashCombine;
    // The case number goes in first, so a user and a list with the same identifier text start from
    // different seeds.
    std::size_t seed = hashCombine(0, identity.value.index());
    if (const auto* assignee = std::get_if<Identity::Assignee>(&identity.value)) {
        return hashCombine(seed, std::hash<quorla::domain::UserId>{}(assignee->userID));
    }
    if (const auto* list = std::get_if<Identity::List>(&identity.value)) {
        return hashCombine(seed, std::hash<quorla::domain::ListId>{}(list->listID));
    }
    // The two other cases have returned by now, so this get cannot throw. A further case in the
    // variant needs its own branch above, as a throw here would end the process under noexcept.
    const auto& bytes = std::get<Identity::Action>(identity.value).bytes;
    seed = hashCombine(seed, bytes.size());
    for (const std::uint8_t byte : bytes) {
        seed = hashCombine(seed, byte);
    }
    return seed;
}
