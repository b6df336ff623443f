// A share item provider for tests: registered types, a suggested name and, per type, the one
// answer of each load, each given once.
#pragma once

#include <map>
#include <optional>

#include "Files/ShareItemProvider.h"

namespace quorla::files::testing {

struct ScriptedShareItemAnswers {
    QStringList registeredTypes;
    std::optional<QString> suggestedName{};
    // When set, canLoadURL() holds and loadURL() answers it.
    std::optional<std::optional<QUrl>> url{};
    std::map<QString, ShareItem> items{};
    std::map<QString, std::optional<QByteArray>> data{};
};

// A load of a type it has no answer for, or a second load of one, answers nothing and is counted
// in `unexpectedLoads`.
class ScriptedShareItemProvider final : public ShareItemProvider {
public:
    explicit ScriptedShareItemProvider(ScriptedShareItemAnswers answers);

    [[nodiscard]] QStringList registeredTypes() const override;
    [[nodiscard]] std::optional<QString> suggestedName() const override;
    [[nodiscard]] bool conforms(const QString& type) const override;
    [[nodiscard]] bool canLoadURL() const override;
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> loadURL() override;
    [[nodiscard]] QCoro::Task<ShareItem> loadItem(QString type) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadData(QString type) override;

    [[nodiscard]] int loads() const { return loads_; }
    [[nodiscard]] int unexpectedLoads() const { return unexpectedLoads_; }

private:
    ScriptedShareItemAnswers answers_;
    int loads_ = 0;
    int unexpectedLoads_ = 0;
};

}  // namespace quorla::files::testing
