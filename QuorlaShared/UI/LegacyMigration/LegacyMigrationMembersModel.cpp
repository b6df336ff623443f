/*
 * Holds the state, group identifier and locale, and recomputes the whole content when one of them
 * really changes. rebuild hands the new rows to the list model and then signals the view. Taps
 * travel the other way: toggle passes the member's key to the host's action, and a changed check
 * mark appears once the host sets a new state.
 */
#include "UI/LegacyMigration/LegacyMigrationMembersModel.h"

#include <cstddef>
#include <utility>

#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"

namespace quorla::ui {

// rows_ is a member that also has this object as its QObject parent. It is destroyed before the
// QObject base, so it leaves the child list before that base deletes its children.
LegacyMigrationMembersModel::LegacyMigrationMembersModel(QObject* parent)
    : QObject(parent), rows_(this) {}

void LegacyMigrationMembersModel::setState(app_logic::LegacyMigrationControllerState state) {
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    rebuild();
}

void LegacyMigrationMembersModel::setLegacyGroupId(std::string legacyGroupId) {
    if (legacyGroupId == legacyGroupId_) {
        return;
    }
    legacyGroupId_ = std::move(legacyGroupId);
    rebuild();
}

void LegacyMigrationMembersModel::setOnToggleMember(
    std::function<void(const std::string&)> action) {
    // No rebuild, since no shown value depends on the action.
    onToggleMember_ = std::move(action);
}

void LegacyMigrationMembersModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    rebuild();
}

QString LegacyMigrationMembersModel::title() const {
    return QString::fromStdString(l10n::LegacyMigration::membersTitle(locale_));
}

QString LegacyMigrationMembersModel::intro() const {
    return QString::fromStdString(l10n::LegacyMigration::membersIntro(locale_));
}

QString LegacyMigrationMembersModel::limitExceeded() const {
    return QString::fromStdString(content_.limitExceeded.value_or(std::string()));
}

void LegacyMigrationMembersModel::toggle(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= content_.rows.size() ||
        !content_.rows[static_cast<std::size_t>(index)].enabled || !onToggleMember_) {
        return;
    }
    // Copies: the action may make the host set another state or action.
    const std::string key = content_.rows[static_cast<std::size_t>(index)].legacyMemberKey;
    const auto action = onToggleMember_;
    action(key);
}

void LegacyMigrationMembersModel::rebuild() {
    content_ = LegacyMigrationMembersContent::make(state_, legacyGroupId_, locale_);
    // The rows are updated before contentChanged, so a handler sees content and rows that agree.
    rows_.setRows(content_.rows);
    Q_EMIT contentChanged();
}

}  // namespace quorla::ui
