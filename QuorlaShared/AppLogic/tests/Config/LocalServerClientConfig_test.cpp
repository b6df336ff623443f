/*
 * Pins the text a local server answers its clients with: what encodeLocalServerClientConfig
 * writes, readLocalServerClientConfig must give back unchanged, and damaged or foreign text must
 * come back as a refusal. The refusal tests start from one valid encoded answer and spoil a single
 * thing in it, either in the parsed JSON or in the raw text. A wrong protocolVersion gives the
 * kind otherProtocol, while the other faults tried here give notLocalServer.
 */
#include "AppLogic/Config/LocalServerClientConfig.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/Config/LocalServerClientConfigSample.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace local_server_client_config_test {

using Json = nlohmann::ordered_json;
using Kind = LocalServerClientConfigRefusal::Kind;

// A prerelease server that makes invitation links.
LocalServerClientConfig localConfig() {
    auto config = testing::localServerClientConfigSample();
    config.serverVersion = "1.2.3-beta.1";
    config.invitationWebOrigin = "https://invite.quorla.localhost";
    return config;
}

TEST(LocalServerClientConfigTest, TheServersAnswerReadsBackAsItWasWritten) {
    auto withoutInvitations = localConfig();
    // The invitation origin is optional, so an answer without it must also read back equal. That
    // sets it apart from a member such as assetsPort, whose removal is refused in the next test.
    withoutInvitations.invitationWebOrigin.reset();

    for (const auto& config : {localConfig(), withoutInvitations}) {
        const auto text = encodeLocalServerClientConfig(config);
        SCOPED_TRACE(text);

        EXPECT_EQ(readLocalServerClientConfig(text), config);
        // Parsed again without the reader, because a round trip alone would still pass if writer
        // and reader changed a member name or the protocol number together.
        const auto json = Json::parse(text);
        EXPECT_EQ(json.at("product"), "quorla-local-server");
        EXPECT_EQ(json.at("protocolVersion"), 1);
    }
}

TEST(LocalServerClientConfigTest, AnythingButTheExactShapeOfThisProtocolIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        Kind kind;
    };
    // The returned lambda copies the value, since it runs long after this call has ended.
    // Assigning through the index operator replaces a present member and adds a missing one, which
    // is how the row with adminToken gets its extra member.
    const auto set = [](const char* member, Json value) {
        return [member, value](Json& answer) { answer[member] = value; };
    };
    const auto setEndpoint = [](const char* member, Json value) {
        return [member, value](Json& answer) { answer["endpoints"][member] = value; };
    };
    // Limits are tried one step outside: 257 bytes against 256, port 65536 against 65535, and port
    // 0. The fractions 1.5 and 18881.5 must not be cut down to a whole number and then accepted.
    // Unknown members are refused both at the top level and inside endpoints, and an endpoint has
    // to be a path without host or query that is more than the bare root.
    const std::vector<Case> cases = {
        {"another product", set("product", "other-server"), Kind::notLocalServer},
        {"a product that is no text", set("product", 1), Kind::notLocalServer},
        {"no product", [](Json& answer) { answer.erase("product"); }, Kind::notLocalServer},
        {"a later protocol", set("protocolVersion", 2), Kind::otherProtocol},
        {"a protocol as text", set("protocolVersion", "1"), Kind::otherProtocol},
        {"a protocol with a fraction", set("protocolVersion", 1.5), Kind::otherProtocol},
        {"no protocol", [](Json& answer) { answer.erase("protocolVersion"); }, Kind::otherProtocol},
        {"a member more", set("adminToken", "x"), Kind::notLocalServer},
        {"a member less", [](Json& answer) { answer.erase("assetsPort"); }, Kind::notLocalServer},
        {"an empty project", set("projectId", ""), Kind::notLocalServer},
        {"a project with a space", set("projectId", "my project"), Kind::notLocalServer},
        {"a key past 256 bytes", set("apiKey", std::string(257, 'k')), Kind::notLocalServer},
        {"a client id beyond ASCII", set("googleClientId", "clé"), Kind::notLocalServer},
        {"a database that is no text", set("databaseId", Json::array()), Kind::notLocalServer},
        {"a version that is no semantic one", set("serverVersion", "1.0"), Kind::notLocalServer},
        {"an endpoint on another server",
         setEndpoint("googleAuthorize", "https://evil.example/authorize"), Kind::notLocalServer},
        {"an endpoint naming a host", setEndpoint("identity", "//evil.example/identity"),
         Kind::notLocalServer},
        {"an endpoint with a query", setEndpoint("googleToken", "/oauth/token?x=1"),
         Kind::notLocalServer},
        {"an endpoint more", setEndpoint("documents", "/documents"), Kind::notLocalServer},
        {"the root as an endpoint", setEndpoint("secureToken", "/"), Kind::notLocalServer},
        {"port zero", set("documentsPort", 0), Kind::notLocalServer},
        {"a port past 65535", set("assetsPort", 65536), Kind::notLocalServer},
        {"a port as text", set("documentsPort", "18881"), Kind::notLocalServer},
        {"a port with a fraction", set("documentsPort", 18881.5), Kind::notLocalServer},
        {"a plain http invitation origin", set("invitationWebOrigin", "http://invite.example"),
         Kind::notLocalServer},
        {"an invitation origin not in canonical form",
         set("invitationWebOrigin", "https://Invite.example/"), Kind::notLocalServer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Encoded anew for each row, so that the row's change is the only fault in the answer.
        auto answer = Json::parse(encodeLocalServerClientConfig(localConfig()));
        c.change(answer);

        const auto read = readLocalServerClientConfig(answer.dump());

        // The error can be read only when there is no value, so a row that is wrongly accepted
        // ends the test here.
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().kind, c.kind);
        EXPECT_FALSE(read.error().reason.empty());
    }
}

TEST(LocalServerClientConfigTest, ATextThatIsNoSingleObjectIsRefused) {
    const auto valid = encodeLocalServerClientConfig(localConfig());
    // The rows using substr rely on the encoded text ending in its closing brace. Cutting that one
    // byte leaves an open object, and appending a second apiKey with a new brace gives well-formed
    // JSON whose only fault is the repeated member.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a page", "<html><body>It works!</body></html>"},
        {"nothing", ""},
        {"an array of the answer", "[" + valid + "]"},
        {"the answer cut short", valid.substr(0, valid.size() - 1)},
        {"the answer twice", valid + valid},
        // A parser keeps one of them, silently: which one is not for the client to guess.
        {"a member given twice", valid.substr(0, valid.size() - 1) + R"(,"apiKey":"another-key"})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);

        const auto read = readLocalServerClientConfig(text);

        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().kind, Kind::notLocalServer);
    }
}

}  // namespace local_server_client_config_test
}  // namespace quorla::app_logic
