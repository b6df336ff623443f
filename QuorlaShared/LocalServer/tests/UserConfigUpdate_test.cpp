// UpdateUserConfig through the client's own update transport and typed client: what is kept as
// "userConfigs/{uid}", what the client reads back, and what is refused without being kept.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/UserConfig/UserConfigRPCWire.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "FirestoreContract/UserConfig/UserConfigDocument.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "RPC/Transport/UserConfigServiceTransport.h"
#include "RPC/testing/TestClientMetadata.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::local_server {
namespace {

namespace wire = ::taskapp::v1;
using namespace testing;
using app_logic::UserConfigUpdateResult;

// Two ways lead to the server: `update` goes through the client's transport, as the app does,
// while `send` passes a request as it stands, so a test can send what the client would not write
// and read the bare answer. `storedConfig` looks into the store directly, past both.
class UserConfigUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { uid = client.signUpAnonymously(); }

    // The sample's user is replaced by the one signed in, as the configuration is compared whole
    // with what is read back for that user.
    [[nodiscard]] firestore::UserConfig configOfUser() const {
        auto config = firestore::testing::fullUserConfig();
        config.userId = domain::UserId{uid};
        return config;
    }

    // Names "display.accent" as the changed field whatever the configuration holds. The first test
    // changes the palette under that name and still expects it to be kept, so the server stores
    // the whole configuration sent, not just the named field.
    UserConfigUpdateResult update(const firestore::UserConfig& config) {
        rpc::UserConfigServiceTransport transport(
            client.host(), client.adapter(),
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
            {.network = &client.network(), .clock = &client.clock()}, client.notices().factory(),
            [](rpc_contract::ClientUpdateRequirement) -> QCoro::Task<void> { co_return; });
        return runtime::runToCompletion(transport.update(
            config, {"display.accent"},
            {.cancellation = {},
             .notificationPolicy = runtime::RPCErrorNotificationPolicy::allFailures}));
    }

    rpc::UnaryResponse<wire::UpdateUserConfigResponse> send(
        const wire::UpdateUserConfigRequest& request) {
        return runtime::runToCompletion(client.service().updateUserConfig(
            request, LocalServerClient::bearer(client.idToken())));
    }

    // Empty when the user has no document. The tests of refusals rely on that, as a newly
    // signed-up user starts without one.
    [[nodiscard]] std::optional<StoredDocument> storedConfig() {
        std::optional<StoredDocument> stored;
        const auto path = firestore::userConfigDocumentPath(domain::UserId{uid});
        server.store().read([&](const StoreReader& reader) { stored = reader.document(*path); });
        return stored;
    }

    // Declared before the client, whose initializer needs the server's ports; members are
    // destroyed in reverse, so the client also goes before the server it is connected to.
    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
};

TEST_F(UserConfigUpdateTest, AnUpdateIsKeptAsTheDocumentTheClientReadsBack) {
    const auto config = configOfUser();

    const auto first = update(config);
    // Taken between the two updates, as the second one replaces the document and the first
    // creation time could no longer be compared.
    const auto firstStored = storedConfig();
    auto changed = config;
    changed.display.surfacePalette = "sage";
    const auto second = update(changed);

    // `updatedValue` is null when the result is of another kind, so it is asserted before it is
    // read.
    ASSERT_NE(first.updatedValue(), nullptr);
    EXPECT_EQ(first.updatedValue()->config, config);
    ASSERT_TRUE(first.updatedValue()->updatedAt.has_value());
    ASSERT_NE(second.updatedValue(), nullptr);
    EXPECT_EQ(second.updatedValue()->config, changed);
    // The transport was asked to give notice of all failures, so an empty list means that neither
    // update raised one.
    EXPECT_TRUE(client.notices().notices.empty());

    const auto stored = storedConfig();
    ASSERT_TRUE(stored.has_value());
    const auto parsed = firestore::parseUserConfigDocument(uid, stored->body);
    ASSERT_TRUE(parsed.has_value()) << parsed.error().field;
    EXPECT_EQ(parsed->entity, changed);
    // The first write's creation time stands; the update time is the answer's.
    ASSERT_TRUE(firstStored.has_value());
    const auto firstParsed = firestore::parseUserConfigDocument(uid, firstStored->body);
    ASSERT_TRUE(firstParsed.has_value());
    EXPECT_EQ(parsed->createdAt, firstParsed->createdAt);
    const auto& firstAt = *first.updatedValue()->updatedAt;
    const auto& secondAt = *second.updatedValue()->updatedAt;
    // The answer and the stored document must carry the same instant to the nanosecond, so a
    // client can match the answer with the document its listener brings.
    EXPECT_EQ(parsed->updatedAt.seconds(), secondAt.seconds);
    EXPECT_EQ(parsed->updatedAt.nanoseconds(), secondAt.nanoseconds);
    // Pairs compare the seconds first and the nanoseconds when those are equal: (10, 7) is later
    // than (10, 5), and (11, 0) later than both. Two updates within one second therefore still
    // have to differ.
    EXPECT_GT(std::pair(secondAt.seconds, secondAt.nanoseconds),
              std::pair(firstAt.seconds, firstAt.nanoseconds));
}

TEST_F(UserConfigUpdateTest, AValueTheClientWouldRepairIsRefusedAndNothingIsKept) {
    constexpr auto kPalette = wire::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_PALETTE;
    constexpr auto kAccent = wire::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_ACCENT;
    constexpr auto kWorkspace = wire::UPDATE_USER_CONFIG_REJECTION_REASON_UNKNOWN_WORKSPACE;
    constexpr auto kVisibility =
        wire::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_COMPLETED_TASK_VISIBILITY;
    using Edit = void (*)(wire::UserConfigInput&);
    // Each case makes one edit to a request that is otherwise valid, so a refusal can be put down
    // to that edit. The edits are plain function pointers, so their lambdas capture nothing.
    struct Case {
        const char* name;
        Edit edit;
        // A rejection's reason and workspace, or none for a call that ends with 3.
        std::optional<wire::UpdateUserConfigRejectionReason> reason;
        // Three states matter: no value means that the rejection must name no workspace, an empty
        // string that it must name one whose identifier is empty, and any other text that it must
        // name that workspace.
        std::optional<std::string> workspaceId = std::nullopt;
    };
    const std::vector<Case> cases = {
        {"an unlisted palette",
         [](wire::UserConfigInput& c) { c.mutable_display()->set_surface_palette("blue"); },
         kPalette},
        {"an empty palette",
         [](wire::UserConfigInput& c) { c.mutable_display()->set_surface_palette(""); }, kPalette},
        {"no accent", [](wire::UserConfigInput& c) { c.mutable_display()->clear_accent(); },
         kAccent},
        {"an accent without a value",
         [](wire::UserConfigInput& c) { c.mutable_display()->mutable_accent()->Clear(); }, kAccent},
        {"an unlisted preset",
         [](wire::UserConfigInput& c) {
             // "sage" is accepted as a surface palette elsewhere in these tests but is no accent
             // preset: the two lists of names are checked apart. "blue" as a palette is the
             // reverse case.
             c.mutable_display()->mutable_accent()->set_preset("sage");
         },
         kAccent},
        {"a three-digit colour",
         [](wire::UserConfigInput& c) {
             // The short form of CSS is refused; six digits, as in "#12abef" in the last test, are
             // accepted.
             c.mutable_display()->mutable_accent()->set_srgb_hex("#abc");
         },
         kAccent},
        {"an unspecified visibility",
         [](wire::UserConfigInput& c) {
             // Zero is also what proto3 reads for a field that was never set, so this covers a
             // request that leaves the visibility out.
             c.set_completed_task_visibility(wire::COMPLETED_TASK_VISIBILITY_UNSPECIFIED);
         },
         kVisibility},
        {"an unlisted visibility",
         [](wire::UserConfigInput& c) {
             // Enums are open in proto3: the 9 is sent and arrives as a number without a name, so
             // the server has to check the value itself.
             c.set_completed_task_visibility(static_cast<wire::CompletedTaskVisibility>(9));
         },
         kVisibility},
        {"a workspace palette that is an accent name",
         [](wire::UserConfigInput& c) {
             // Entry 1 of the sample is "w2" and entry 0 is "w1". The rejection has to name the
             // entry that was edited, not the first one in the list.
             c.mutable_workspace_display(1)->mutable_display()->set_surface_palette("blue");
         },
         kPalette, "w2"},
        {"a workspace accent without a value",
         [](wire::UserConfigInput& c) {
             c.mutable_workspace_display(0)->mutable_display()->mutable_accent()->Clear();
         },
         kAccent, "w1"},
        {"a workspace identifier holding a slash",
         [](wire::UserConfigInput& c) { c.mutable_workspace_display(0)->set_workspace_id("a/b"); },
         kWorkspace, "a/b"},
        {"an empty workspace identifier",
         [](wire::UserConfigInput& c) { c.mutable_workspace_display(0)->set_workspace_id(""); },
         kWorkspace, ""},
        {"a workspace twice",
         [](wire::UserConfigInput& c) { c.mutable_workspace_display(1)->set_workspace_id("w1"); },
         kWorkspace, "w1"},
        {"a workspace without a display",
         [](wire::UserConfigInput& c) { c.mutable_workspace_display(1)->clear_display(); },
         kWorkspace, "w2"},
        {"a confirmation after the year 9999",
         [](wire::UserConfigInput& c) {
             // One second past 9999-12-31T23:59:59Z, which is 253402300799 and the last second a
             // protobuf Timestamp allows.
             c.mutable_announcements_confirmed_at()->set_seconds(253402300800);
         },
         std::nullopt},
        {"a task row missing items",
         [](wire::UserConfigInput& c) {
             c.mutable_task_row_display()->mutable_order()->RemoveLast();
         },
         std::nullopt},
        {"a task row item the client does not know",
         [](wire::UserConfigInput& c) {
             // Appended to an order that is already complete, so no known item is missing and the
             // unknown one is the sole reason for the refusal.
             c.mutable_task_row_display()->add_order(static_cast<wire::TaskRowDisplayItem>(4));
         },
         std::nullopt},
        {"hidden items out of their order",
         [](wire::UserConfigInput& c) {
             auto& hidden = *c.mutable_task_row_display();
             hidden.clear_hidden_items();
             // Both items are known and appear once; just their sequence is wrong.
             hidden.add_hidden_items(wire::TASK_ROW_DISPLAY_ITEM_SUBTASK);
             hidden.add_hidden_items(wire::TASK_ROW_DISPLAY_ITEM_ASSIGNEE);
         },
         std::nullopt},
    };
    // Built once and copied for each case, so one case's edit does not carry over into the next.
    const auto valid = app_logic::UserConfigRPCWire::request(configOfUser(), {"display.accent"});

    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto request = valid;
        entry.edit(*request.mutable_config());

        const auto answer = send(request);

        // Refusals come in two forms. A value with a listed reason is answered by a successful
        // call whose result is a rejection, which the client can tell its user about. A malformed
        // request with no such reason fails the call itself with status 3, invalid argument.
        if (entry.reason) {
            ASSERT_TRUE(answer.result.has_value());
            ASSERT_TRUE(answer.result->has_rejected());
            const auto& rejected = answer.result->rejected();
            EXPECT_EQ(rejected.reason(), *entry.reason);
            EXPECT_FALSE(rejected.message().empty());
            // Presence is compared on its own because the next line cannot show it: an absent
            // identifier and an empty one both read as "". "An unlisted palette" must leave it
            // absent, "an empty workspace identifier" must set it.
            EXPECT_EQ(rejected.has_workspace_id(), entry.workspaceId.has_value());
            EXPECT_EQ(rejected.workspace_id().value(), entry.workspaceId.value_or(""));
        } else {
            ASSERT_FALSE(answer.result.has_value());
            EXPECT_EQ(answer.result.error().code, 3);
        }
        // All cases share one user, so a document kept by mistake would also fail each case after
        // it.
        EXPECT_FALSE(storedConfig().has_value());
    }
}

TEST_F(UserConfigUpdateTest, ARequestWithoutAConfigurationEndsWithInvalidArgument) {
    // The changed field is named but no configuration is set. This is the malformed form of
    // refusal: the call fails, and no rejection is returned.
    wire::UpdateUserConfigRequest request;
    request.add_updated_fields("display.accent");

    const auto answer = send(request);

    ASSERT_FALSE(answer.result.has_value());
    EXPECT_EQ(answer.result.error().code, 3);
    EXPECT_FALSE(storedConfig().has_value());
}

TEST_F(UserConfigUpdateTest, AcceptedFormsTheClientReadsAsWrittenAreKept) {
    // Lower-case colour digits, entries out of order and a field this server does not know.
    auto request = app_logic::UserConfigRPCWire::request(configOfUser(), {"display.accent"});
    auto& config = *request.mutable_config();
    config.mutable_display()->mutable_accent()->set_srgb_hex("#12abef");
    // The entries are sent as w2, w1, while the expected value below comes from the untouched
    // sample, so the order sent must make no difference to what is read.
    config.mutable_workspace_display()->SwapElements(0, 1);
    // Protobuf writes unknown fields out with the known ones, so number 6 really reaches the
    // server, as it would from a client with a later schema. The server has to ignore it, not
    // refuse the request.
    config.GetReflection()->MutableUnknownFields(&config)->AddVarint(6, 1);

    const auto answer = send(request);

    ASSERT_TRUE(answer.result.has_value());
    ASSERT_TRUE(answer.result->has_updated());
    // Read with the client's own wire code, so the test covers what the app would see in the
    // answer as well as what the store holds.
    const auto read = app_logic::UserConfigRPCWire::result(*answer.result, domain::UserId{uid});
    ASSERT_NE(read.updatedValue(), nullptr);
    auto expected = configOfUser();
    expected.display.accent = firestore::UserConfigAccent::srgb("#12abef");
    EXPECT_EQ(read.updatedValue()->config, expected);
    const auto stored = storedConfig();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(firestore::parseUserConfigDocument(uid, stored->body)->entity, expected);
}

}  // namespace
}  // namespace quorla::local_server
