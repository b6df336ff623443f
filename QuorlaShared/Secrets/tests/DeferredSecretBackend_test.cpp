/*
 * Checks that a store over a deferred backend can be used before the real backend is chosen. A
 * promise holds the choice open while a coroutine reads and then writes; the test first sees that
 * neither got through, then fulfils the promise and sees both arrive at the chosen backend.
 */
#include "Secrets/DeferredSecretBackend.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::secrets {
namespace {

constexpr char kDeferredService[] = "app.quorla.Quorla";

TEST(DeferredSecretBackendTest, OperationsWaitOffTheCallersThreadForTheChoiceThenReachWhatItChose) {
    auto chosen = std::make_shared<testing::InMemorySecretBackend>();
    chosen->plant(kDeferredService, "k", "moved");
    // The choice waits, as a move into a keyring waits for its unlock prompt.
    std::promise<void> moved;
    // Shared because the chooser keeps a copy of its own, which a plain future would not allow.
    std::shared_future<void> done = moved.get_future().share();
    const auto backend = std::make_shared<DeferredSecretBackend>(
        [done, chosen]() -> std::shared_ptr<SecretBackend> {
            done.wait();
            return chosen;
        },
        nullptr);
    KeychainStore store(kDeferredService, backend);

    // The outer optional tells whether the read has ended, the inner one whether it found a value.
    std::optional<std::optional<std::string>> read;
    bool written = false;
    const auto reading = runtime::spawn([&]() -> QCoro::Task<void> {
        read = co_await store.get("k");
        co_await store.set("new", "value");
        written = true;
    });
    // Returns only if the choice blocks another thread: the promise is fulfilled further down on
    // this one, so waiting here would hang the test.
    runtime::runUntilIdle();
    EXPECT_FALSE(read) << "read before the choice ended";
    // The one item is the planted one.
    EXPECT_EQ(chosen->items().size(), 1U) << "written before the choice ended";

    moved.set_value();
    ASSERT_TRUE(runtime::runUntil([&] { return written; }));
    EXPECT_EQ(read, std::optional<std::optional<std::string>>("moved"));
    EXPECT_EQ(chosen->item(kDeferredService, "new"), "value");
    EXPECT_EQ(backend->chosen(), chosen);
}

}  // namespace
}  // namespace quorla::secrets
