// The notification store in the running app: once onboarding has signed a user in, the device is
// registered with the local server for that user, without a push token, which no desktop has.
#include <gtest/gtest.h>

#include <optional>

#include "Quorla/EndToEnd/EndToEndSteps.h"
#include "Quorla/testing/SQLiteFiles.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

TEST(EndToEndTest, AFreshAppRegistersItsDeviceForTheUserOnboardingSignedIn) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const auto serverCount = [&run](const char* query) {
        return countIn(run.dataHome() / "quorla-local-server", query);
    };
    EXPECT_TRUE(program.waitUntil(
        [&](const std::vector<ProbedItem>&) {
            return serverCount("SELECT count(*) FROM devices") == 1;
        },
        kEndToEndStartTimeout))
        << program.errorOutput().toStdString();
    EXPECT_EQ(serverCount("SELECT count(*) FROM devices JOIN accounts USING (uid) WHERE "
                          "token_sha256 IS NULL"),
              std::optional<long long>(1));

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
