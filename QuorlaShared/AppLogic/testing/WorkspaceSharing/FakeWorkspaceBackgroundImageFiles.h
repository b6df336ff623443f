// Background image files for tests: a disk in memory whose operations wait until the test lets
// each one go, to order them against each other.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageFiles.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Main thread only. While `holding`, each operation waits before it touches `files`; `release`
// lets the held ones go in any order. An operation named in `failing` ("read", "save", "remove",
// "removeAccount") throws that error in place of its work. A save writes the image followed by
// "@" and the maximum pixel size, standing for the reduced image.
class FakeWorkspaceBackgroundImageFiles final : public WorkspaceBackgroundImageFiles {
public:
    // Operations still held fail without touching the fake.
    ~FakeWorkspaceBackgroundImageFiles() override {
        for (const auto& gate : held_) {
            gate.fail(std::make_exception_ptr(std::runtime_error("image files gone")));
        }
    }

    QCoro::Task<std::optional<std::string>> read(WorkspaceBackgroundImageScope scope) override {
        co_await pass("read");
        const auto found = files.find(scope);
        co_return found == files.end() ? std::nullopt : std::optional(found->second);
    }

    QCoro::Task<std::string> save(std::string image, WorkspaceBackgroundImageScope scope,
                                  std::int64_t maximumPixelSize) override {
        co_await pass("save");
        auto written = image + "@" + std::to_string(maximumPixelSize);
        files[scope] = written;
        co_return written;
    }

    QCoro::Task<void> remove(WorkspaceBackgroundImageScope scope) override {
        co_await pass("remove");
        files.erase(scope);
    }

    QCoro::Task<void> removeAccount(std::string userID) override {
        co_await pass("removeAccount");
        std::erase_if(files, [&userID](const auto& file) { return file.first.userID == userID; });
    }

    // Operations waiting to be let go, in call order.
    [[nodiscard]] const std::vector<std::string>& held() const { return heldNames_; }

    // Lets the `index`-th waiting operation go.
    void release(std::size_t index = 0) {
        const auto gate = held_.at(index);
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
        heldNames_.erase(heldNames_.begin() + static_cast<std::ptrdiff_t>(index));
        gate.resolve();
    }

    void releaseAll() {
        while (!held_.empty()) {
            release();
        }
    }

    std::unordered_map<WorkspaceBackgroundImageScope, std::string> files;
    bool holding = false;
    std::map<std::string, std::exception_ptr> failing;
    // Every operation by name, in call order.
    std::vector<std::string> calls;

private:
    QCoro::Task<void> pass(std::string name) {
        calls.push_back(name);
        if (holding) {
            runtime::Promise<void> gate;
            held_.push_back(gate);
            heldNames_.push_back(name);
            co_await gate.wait();
        }
        if (const auto found = failing.find(name); found != failing.end()) {
            std::rethrow_exception(found->second);
        }
    }

    std::vector<runtime::Promise<void>> held_;
    std::vector<std::string> heldNames_;
};

}  // namespace quorla::app_logic::testing
