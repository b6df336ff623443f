/*
 * Runs the Node peer as a child process and talks to it over its standard streams. Commands go to
 * its input as one line of JSON each, and each is answered by one line on its output. Its error
 * stream carries a line per arriving call or identity request, which countArrivals turns into two
 * counters; the await methods poll these from the event loop, and the take methods and reset()
 * zero them. The constructor reads the announced ports first and writes them into the
 * configuration file that a test's client is given.
 */
#include "FirebaseAdapters/testing/CloudPeer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

#include "FirebaseAdapters/Config/CloudConfigLookup.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/NodePeerPackages.h"

namespace quorla::firebase_adapters::testing {
namespace {

// Limits each single wait, not a whole command: nextLine starts a new wait whenever output arrives
// without completing a line.
constexpr int kPeerWaitMilliseconds = 10000;

// Reads whichever channel of the process is current, which has to be standard output here. The
// wait also fails when the process has ended, so a peer that crashed is reported by the same
// error.
std::string nextLine(QProcess& process) {
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(kPeerWaitMilliseconds)) {
            throw std::runtime_error("the cloud peer did not answer");
        }
    }
    return process.readLine().trimmed().toStdString();
}

// The port of the peer's next line, which must be `announcement` and the port.
std::string portAnnounced(QProcess& process, std::string_view announcement) {
    const auto line = nextLine(process);
    if (!line.starts_with(announcement)) {
        throw std::runtime_error("the cloud peer did not start a server: " + line);
    }
    // The port stays text, since it is only joined into URLs: "listening 5001" gives "5001".
    return line.substr(announcement.size());
}

// Adds the count of normal responses to the ending; code(14, "", 2) becomes {"code": 14,
// "message": "", "after": 2}.
nlohmann::json behaviourWith(nlohmann::json ending, int after) {
    ending["after"] = after;
    return ending;
}

}  // namespace

CloudPeerBehaviour CloudPeerBehaviour::code(int code, const std::string& message, int after) {
    return {behaviourWith({{"code", code}, {"message", message}}, after)};
}

CloudPeerBehaviour CloudPeerBehaviour::hang(int after) {
    return {behaviourWith({{"hang", true}}, after)};
}

CloudPeerBehaviour CloudPeerBehaviour::drop(int after) {
    return {behaviourWith({{"drop", true}}, after)};
}

CloudPeer::CloudPeer()
    : process_(std::make_unique<QProcess>()), folder_(std::make_unique<QTemporaryDir>()) {
    runtime::requireNodePeerPackages("the cloud peer", QUORLA_CLOUD_TEST_PEER);
    process_->start(QUORLA_NODE_EXECUTABLE,
                    {QUORLA_CLOUD_TEST_PEER, kProjectId, "(default)", kAPIKey});
    if (!process_->waitForStarted(kPeerWaitMilliseconds)) {
        throw std::runtime_error("the cloud peer did not start");
    }
    // The three lines are read in the order the peer prints them: collecting, identity, listening.
    // Swapping two of these statements makes portAnnounced throw, as it accepts no other line in
    // between.
    const auto collectPort = portAnnounced(*process_, "collecting ");
    const auto identityURL = "http://127.0.0.1:" + portAnnounced(*process_, "identity ");
    const auto documentsPort = portAnnounced(*process_, "listening ");
    const nlohmann::json config = {
        {"projectId", kProjectId},
        {"apiKey", kAPIKey},
        {"analytics", {{"measurementId", kMeasurementId}, {"apiSecret", kAnalyticsApiSecret}}},
        {"endpoints",
         {{"documents", "http://127.0.0.1:" + documentsPort},
          {"identity", identityURL},
          {"secureToken", identityURL},
          {"googleAuthorize", identityURL + "/google/authorize"},
          {"googleToken", identityURL + "/google/token"},
          {"analytics", "http://127.0.0.1:" + collectPort}}}};
    configFile_ = folder_->filePath("cloud-config.json").toStdString();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before loadCloudConfig reads it.
    std::ofstream(configFile_) << config.dump();
    config_ = loadCloudConfig({.cloudConfigFile = configFile_});
}

CloudPeer::~CloudPeer() {
    // Closing its input tells the peer that no more commands come. It gets ten seconds to exit by
    // itself and is killed after that, so no process outlives the test run.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(kPeerWaitMilliseconds)) {
        process_->kill();
        process_->waitForFinished(kPeerWaitMilliseconds);
    }
}

void CloudPeer::putDocument(const std::string& path, const nlohmann::json& fields) {
    command({{"op", "put"}, {"path", path}, {"fields", fields}});
}

void CloudPeer::deleteDocument(const std::string& path) {
    command({{"op", "delete"}, {"path", path}});
}

int CloudPeer::listenEvent(const std::string& event, int code, int count) {
    // Throws when the answer has no "streams" number. A result of 0 means no Listen stream was
    // open, so the event had no effect on a client.
    return command({{"op", "listen"}, {"event", event}, {"code", code}, {"count", count}})
        .at("streams")
        .get<int>();
}

void CloudPeer::script(const std::string& method,
                       const std::vector<CloudPeerBehaviour>& behaviours) {
    // One element per coming call, in the order given.
    auto encoded = nlohmann::json::array();
    for (const auto& behaviour : behaviours) {
        encoded.push_back(behaviour.json);
    }
    command({{"op", "script"}, {"method", method}, {"behaviours", encoded}});
}

void CloudPeer::reset() {
    // Arrival lines already buffered are consumed before the counters are zeroed; left unread,
    // they would be counted later as calls made after the reset.
    countArrivals();
    arrivedSinceTake_ = 0;
    identityArrivedSinceTake_ = 0;
    command({{"op", "reset"}});
}

void CloudPeer::scriptIdentity(const std::string& path,
                               const std::vector<nlohmann::json>& answers) {
    command({{"op", "identityScript"}, {"path", path}, {"answers", answers}});
}

void CloudPeer::releaseIdentityRequests() {
    command({{"op", "identityRelease"}});
}

std::vector<IdentityRequest> CloudPeer::takeIdentityRequests() {
    // Same order as in reset(): read the waiting arrival lines, then zero the counter, then fetch
    // the requests themselves.
    countArrivals();
    identityArrivedSinceTake_ = 0;
    std::vector<IdentityRequest> requests;
    for (const auto& request : command({{"op", "identityRequests"}})) {
        requests.push_back({.path = request.at("path").get<std::string>(),
                            .query = request.at("query").get<std::map<std::string, std::string>>(),
                            .contentType = request.at("contentType").get<std::string>(),
                            .body = request.at("body").get<std::string>()});
    }
    return requests;
}

// `count` is the total since the last take, not a number of further requests: with two already
// arrived, awaiting 3 waits for one more.
bool CloudPeer::awaitIdentityRequests(std::size_t count) {
    return runtime::runUntil([&] {
        countArrivals();
        return identityArrivedSinceTake_ >= count;
    });
}

std::vector<CloudPeerCall> CloudPeer::takeCalls() {
    countArrivals();
    arrivedSinceTake_ = 0;
    std::vector<CloudPeerCall> calls;
    for (const auto& call : command({{"op", "calls"}})) {
        CloudPeerCall received{.method = call.at("method").get<std::string>(),
                               .metadata = {},
                               .request = call.at("request")};
        // A metadata key may occur several times in one call, so its values are collected in a
        // list in the order the peer gives them.
        for (const auto& [key, values] : call.at("metadata").items()) {
            for (const auto& value : values) {
                received.metadata[key].push_back(value.get<std::string>());
            }
        }
        calls.push_back(std::move(received));
    }
    return calls;
}

bool CloudPeer::awaitCalls(std::size_t count) {
    // Watches the arrival lines instead of sending a command, so the event loop stays free for the
    // client under test to make the calls being awaited.
    return runtime::runUntil([&] {
        countArrivals();
        return arrivedSinceTake_ >= count;
    });
}

// Counts the arrival lines; anything else on stderr is the peer's own complaint, passed on.
void CloudPeer::countArrivals() {
    // canReadLine and readLine work on the current channel, so it is switched to standard error
    // here and must be switched back at the end, or nextLine would take arrival lines for answers.
    // An incomplete line stays buffered for the next call.
    process_->setReadChannel(QProcess::StandardError);
    while (process_->canReadLine()) {
        const auto line = process_->readLine();
        if (line.startsWith("received ")) {
            ++arrivedSinceTake_;
        } else if (line.startsWith("arrived ")) {
            ++identityArrivedSinceTake_;
        } else {
            std::fputs(line.constData(), stderr);
        }
    }
    process_->setReadChannel(QProcess::StandardOutput);
}

nlohmann::json CloudPeer::command(const nlohmann::json& request) {
    // dump() without an indent writes no line breaks and escapes those inside strings, so the
    // added newline marks the end of the request.
    process_->write(QByteArray::fromStdString(request.dump() + "\n"));
    process_->waitForBytesWritten(kPeerWaitMilliseconds);
    auto answer = nlohmann::json::parse(nextLine(*process_));
    // Callers that ignore the answer, such as putDocument, still fail through this exception.
    // Arrays, as returned for "calls", pass through.
    if (answer.is_object() && answer.contains("error")) {
        throw std::runtime_error("the cloud peer refused a command: " + answer.dump());
    }
    return answer;
}

// `failure` is written only when starting throws, so the null result, not the text, tells whether
// the peer runs.
std::unique_ptr<CloudPeer> startCloudPeer(std::string& failure) {
    try {
        return std::make_unique<CloudPeer>();
    } catch (const std::exception& error) {
        failure = error.what();
        return nullptr;
    }
}

}  // namespace quorla::firebase_adapters::testing
