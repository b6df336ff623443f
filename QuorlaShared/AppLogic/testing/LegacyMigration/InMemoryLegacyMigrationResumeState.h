// The stored resume identifier for tests: kept in memory, answered at once, with failures the
// test switches on.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "AppLogic/LegacyMigration/LegacyMigrationResumeStatePort.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// The journal records "load", "save <id>" and "clear", failed calls included. A failing call
// throws std::runtime_error and changes nothing. While `holdSaves` is set, a save waits for the
// test to answer `heldSaves` before it stores or fails.
class InMemoryLegacyMigrationResumeState final : public LegacyMigrationResumeStatePort {
public:
    explicit InMemoryLegacyMigrationResumeState(std::shared_ptr<CallJournal> journal = nullptr,
                                                std::optional<std::string> stored = std::nullopt)
        : stored(std::move(stored)), journal_(std::move(journal)) {}

    QCoro::Task<std::optional<std::string>> load() override {
        record("load");
        failIf(failLoad);
        co_return std::as_const(stored);
    }
    QCoro::Task<void> save(std::string migrationId) override {
        record("save " + migrationId);
        if (holdSaves) {
            auto held = heldSaves.call();
            co_await std::move(held);
        }
        failIf(failSave);
        stored = std::move(migrationId);
        co_return;
    }
    QCoro::Task<void> clear() override {
        record("clear");
        failIf(failClear);
        stored.reset();
        co_return;
    }

    std::optional<std::string> stored;
    bool failLoad = false;
    bool failSave = false;
    bool failClear = false;
    bool holdSaves = false;
    FakeAsyncCall<void> heldSaves{"held save"};

private:
    void record(std::string call) {
        if (journal_) {
            journal_->push_back(std::move(call));
        }
    }
    static void failIf(bool failing) {
        if (failing) {
            throw std::runtime_error("the resume store failed");
        }
    }

    std::shared_ptr<CallJournal> journal_;
};

}  // namespace quorla::app_logic::testing
