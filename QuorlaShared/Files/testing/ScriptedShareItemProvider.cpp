/*
 * Plays back scripted answers, using each one up as it is loaded. Every load raises `loads_`, and
 * one that finds no answer left also raises `unexpectedLoads_`, so a test can tell a repeated load
 * from a scripted empty one.
 */
#include "Files/testing/ScriptedShareItemProvider.h"

#include <utility>

#include "Files/ShareTypes.h"

namespace quorla::files::testing {

ScriptedShareItemProvider::ScriptedShareItemProvider(ScriptedShareItemAnswers answers)
    : answers_(std::move(answers)) {}

QStringList ScriptedShareItemProvider::registeredTypes() const {
    return answers_.registeredTypes;
}

std::optional<QString> ScriptedShareItemProvider::suggestedName() const {
    return answers_.suggestedName;
}

bool ScriptedShareItemProvider::conforms(const QString& type) const {
    return shareTypesConform(answers_.registeredTypes, type);
}

bool ScriptedShareItemProvider::canLoadURL() const {
    return answers_.url.has_value();
}

QCoro::Task<std::optional<QUrl>> ScriptedShareItemProvider::loadURL() {
    ++loads_;
    if (!answers_.url) {
        ++unexpectedLoads_;
        co_return std::nullopt;
    }
    // The exchange empties the outer optional, so canLoadURL() is false from here on. A script
    // holding an inner nullopt still counts as an answer.
    co_return *std::exchange(answers_.url, std::nullopt);
}

QCoro::Task<ShareItem> ScriptedShareItemProvider::loadItem(QString type) {
    ++loads_;
    const auto found = answers_.items.find(type);
    if (found == answers_.items.end()) {
        ++unexpectedLoads_;
        co_return std::monostate();
    }
    ShareItem item = std::move(found->second);
    // Erasing the entry sends a second load of this type into the branch above.
    answers_.items.erase(found);
    co_return item;
}

QCoro::Task<std::optional<QByteArray>> ScriptedShareItemProvider::loadData(QString type) {
    ++loads_;
    const auto found = answers_.data.find(type);
    if (found == answers_.data.end()) {
        ++unexpectedLoads_;
        // The same nullopt can also be scripted as an entry, and then it is not counted as
        // unexpected.
        co_return std::nullopt;
    }
    auto bytes = std::move(found->second);
    answers_.data.erase(found);
    co_return bytes;
}

}  // namespace quorla::files::testing
