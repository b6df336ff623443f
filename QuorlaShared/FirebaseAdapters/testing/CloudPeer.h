// The fake of the cloud services the tests talk to: a Node process serving the document
// database's gRPC service and the identity service's REST endpoints on 127.0.0.1, with a
// configuration file pointing at them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Config/CloudConfig.h"

class QProcess;
class QTemporaryDir;

namespace quorla::firebase_adapters::testing {

// How the peer answers one call of a method: the first `after` responses of its normal answer,
// then the ending.
struct CloudPeerBehaviour {
    nlohmann::json json;

    // Fails with gRPC status `code`.
    [[nodiscard]] static CloudPeerBehaviour code(int code, const std::string& message = "",
                                                 int after = 0);
    // Never answers; ends when the client goes away.
    [[nodiscard]] static CloudPeerBehaviour hang(int after = 0);
    // Drops the connection under the call.
    [[nodiscard]] static CloudPeerBehaviour drop(int after = 0);
};

// One call the peer received: its metadata (keys in lower case) and its request as the published
// definitions read it (JSON names in lower camel case, 64-bit numbers and bytes as strings).
struct CloudPeerCall {
    std::string method;
    std::map<std::string, std::vector<std::string>> metadata;
    nlohmann::json request;
};

// One request the identity endpoints received: its path, query ("key" among it), content type and
// body text.
struct IdentityRequest {
    std::string path;
    std::map<std::string, std::string> query;
    std::string contentType;
    std::string body;
};

// Starts the peer for the project "quorla-test", the default database and the API key
// "test-api-key", and writes "cloud-config.json" naming it as the documents, identity,
// secure-token, Google authorize and token ("/google/authorize", never served: a test's browser
// answers it; "/google/token", which exchanges any code for tokens whose "sub" is the code) and
// analytics endpoint, with the analytics keys below, into a temporary folder.
// Blocks only while starting and while a command is answered, never during calls. The analytics
// endpoint's calls are "collect": metadata ":path" and the request headers, request
// {"body": <text>}; script them with CloudPeerBehaviour::code (an HTTP status) or hang.
class CloudPeer {
public:
    static constexpr char kProjectId[] = "quorla-test";
    static constexpr char kDatabase[] = "projects/quorla-test/databases/(default)";
    static constexpr char kAPIKey[] = "test-api-key";
    static constexpr char kMeasurementId[] = "G-TEST";
    static constexpr char kAnalyticsApiSecret[] = "test secret/1";

    CloudPeer();
    ~CloudPeer();
    CloudPeer(const CloudPeer&) = delete;
    CloudPeer& operator=(const CloudPeer&) = delete;

    // The configuration file and what it reads as.
    [[nodiscard]] const std::string& configFile() const noexcept { return configFile_; }
    [[nodiscard]] const CloudConfig& config() const noexcept { return config_; }

    // Stores the document at `path` (a new update time; fields as the peer takes them).
    void putDocument(const std::string& path, const nlohmann::json& fields);
    void deleteDocument(const std::string& path);
    // Sends `event` to every open Listen stream: "heartbeat" (a NO_CHANGE with a new read time),
    // "remove" (the target removed with the cause `code`), "reset", "filter" (an existence filter
    // of `count` documents), "end" (the stream fails with `code`) or "drop" (its connection
    // dropped). Answers how many streams it reached.
    int listenEvent(const std::string& event, int code = 0, int count = 0);
    // Queues behaviours for the next calls of `method`.
    void script(const std::string& method, const std::vector<CloudPeerBehaviour>& behaviours);
    // Forgets every document, behaviour and call, every identity user, answer and request.
    void reset();

    // Queues answers for the next identity requests to `path` ("/v1/token"): {"status", "body"}
    // as given, {"hold": true} until releaseIdentityRequests().
    void scriptIdentity(const std::string& path, const std::vector<nlohmann::json>& answers);
    // Answers the held identity requests normally.
    void releaseIdentityRequests();
    // The identity requests received since the last take, in order.
    [[nodiscard]] std::vector<IdentityRequest> takeIdentityRequests();
    // Runs the event loop until `count` identity requests have arrived since the last take; false
    // when they did not within a few seconds.
    [[nodiscard]] bool awaitIdentityRequests(std::size_t count);

    // The calls received since the last take, in order.
    [[nodiscard]] std::vector<CloudPeerCall> takeCalls();
    // Runs the event loop until `count` calls have arrived since the last take; false when they
    // did not within a few seconds.
    [[nodiscard]] bool awaitCalls(std::size_t count);

private:
    nlohmann::json command(const nlohmann::json& request);
    void countArrivals();

    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::string configFile_;
    CloudConfig config_;
    std::size_t arrivedSinceTake_ = 0;
    std::size_t identityArrivedSinceTake_ = 0;
};

// Starts a peer for a test suite, or answers null with the reason in `failure`: a suite set-up
// that throws only skips the suite's tests, so fixtures keep the reason and fail each test's
// set-up with it instead.
[[nodiscard]] std::unique_ptr<CloudPeer> startCloudPeer(std::string& failure);

}  // namespace quorla::firebase_adapters::testing
