// The program under the load one local user can put on it, on behalf of every other: silent
// connections, large unfinished bodies, accounts holding all the listeners they may and listeners
// that never read.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "LocalServer/testing/RawListen.h"
#include "LocalServer/testing/RecordedListen.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server {
namespace {

using testing::LocalServerClient;
using testing::LocalServerProcess;

// How much is written at a time, and the amount of unsent data from which a request stops adding
// more.
constexpr qint64 kChunkBytes = 1024 * 1024;

// A size of the kernel's account of the process, in bytes: "VmHWM" the largest resident size it
// has had, "VmRSS" the one it has now.
std::optional<std::int64_t> residentBytes(std::int64_t pid, const std::string& field) {
    // A line looks like "VmRSS:   2048 kB". The text after the colon is parsed, stoll skips the
    // spaces and stops at the unit, and the result is multiplied by 1024, here giving 2097152.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    // Also the result when the process is gone: the file does not open and the loop never runs.
    return std::nullopt;
}

// A connection that sends `head` and then all of a body of `declared` bytes but the last one, a
// chunk at a time as the socket takes them, as a client that never finishes would.
class UnfinishedRequest {
public:
    UnfinishedRequest(std::uint16_t port, std::string head, std::size_t declared)
        : head_(std::move(head)), remaining_(declared - 1) {
        // Connecting goes on in the event loop, so nothing is sent until a later pump finds the
        // socket connected. `declared` must be at least 1, as one is taken off it.
        socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    }

    // Writes what the socket takes now; true once everything is out or the server closed.
    bool pump() {
        // A server that closes the connection has refused the body, which is a fine outcome too.
        // Counting it as finished keeps the wait from hanging.
        if (socket_.state() == QAbstractSocket::UnconnectedState) {
            return true;
        }
        if (socket_.state() != QAbstractSocket::ConnectedState) {
            return false;
        }
        if (!head_.empty()) {
            socket_.write(head_.data(), static_cast<qint64>(head_.size()));
            head_.clear();
        }
        // Tops the socket up while less than 1 MiB is unsent, so a request holds under 2 MiB in
        // this process and not its whole body.
        while (remaining_ > 0 && socket_.bytesToWrite() < kChunkBytes) {
            const auto count = std::min<std::size_t>(remaining_, kChunkBytes);
            // The socket copies the bytes into its own buffer, so the temporary string may go at
            // the end of the line.
            socket_.write(std::string(count, 'x').data(), static_cast<qint64>(count));
            remaining_ -= count;
        }
        // Everything must have left the socket's buffer as well, or the server would not yet have
        // been sent the load.
        return remaining_ == 0 && socket_.bytesToWrite() == 0;
    }

private:
    QTcpSocket socket_;
    // Empty once it has been handed to the socket, which is how pump knows to send it just once.
    std::string head_;
    // Bytes of the body still to be handed over. It starts one short of what the head declares, so
    // the server keeps waiting after it reaches zero.
    std::size_t remaining_;
};

class ContentionProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        const std::filesystem::path root = home.path().toStdString();
        options = {.home = root / "home", .dataFolder = root / "data"};
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's quarantine keeps freed blocks resident; the bound is the server's own.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Added after the options already in the environment, so those are kept.
        options.environment["ASAN_OPTIONS"] =
            std::string(asan != nullptr ? asan : "") + ":quarantine_size_mb=16";
#endif
        server = std::make_unique<LocalServerProcess>(options);
    }

    [[nodiscard]] std::string host() const {
        return "Host: 127.0.0.1:" + std::to_string(server->port()) + "\r\n";
    }

    // A new client on each call, with no account until it signs up.
    [[nodiscard]] LocalServerClient client() const {
        return LocalServerClient(
            testing::clientCloudConfig(server->port(), server->documentsPort()),
            testing::taskAppHost(server->port()));
    }

    QTemporaryDir home;
    // Kept after the start because the last test starts the program a second time on the same data
    // folder.
    LocalServerProcess::Options options;
    // Declared after the folder, so the process is gone before its files are removed.
    std::unique_ptr<LocalServerProcess> server;
};

TEST_F(ContentionProgramTest, ConnectionsThatSayNothingMoreLeaveASignUpItsAnswerWithinASecond) {
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    // A request line with no headers and no blank line after it, so the server can't answer and
    // has to go on waiting on each connection.
    const std::string line =
        "POST /identity/v1/accounts:signUp?key=" + std::string(testing::kTestAPIKey) +
        " HTTP/1.1\r\n";
    for (int index = 0; index < 64; ++index) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), server->port());
    }
    // All 64 have to be connected, and below to have sent their line, before the time is taken.
    // Otherwise the sign-up might run ahead of the load.
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::ranges::all_of(silent, [](const auto& socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        });
    }));
    for (const auto& socket : silent) {
        socket->write(line.data(), static_cast<qint64>(line.size()));
    }
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::ranges::all_of(silent,
                                   [](const auto& socket) { return socket->bytesToWrite() == 0; });
    }));
    // Made before the clock starts, so the second covers the sign-up alone.
    auto signingUp = client();

    const auto start = std::chrono::steady_clock::now();
    const auto uid = signingUp.signUpAnonymously();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE(uid.empty());
    EXPECT_LT(elapsed, std::chrono::seconds(1));
    // The silent connections are still open here, so this also checks that they don't keep the
    // program from ending in order.
    EXPECT_EQ(server->terminate(), 0) << server->errorOutput();
}

TEST_F(ContentionProgramTest, SixtyLargeUnfinishedBodiesKeepTheServerUnder200Megabytes) {
    // Sixty of these come to 943,718,400 bytes, more than four times the bound, so a server that
    // held every body in memory would fail.
    constexpr std::size_t kDeclared = 15 * 1024 * 1024;
    const auto atStart = residentBytes(server->processId(), "VmRSS");
    ASSERT_TRUE(atStart.has_value());
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow and pools are resident from the start; the bound is the server's own.
    const std::int64_t bound = 200LL * 1000 * 1000 + *atStart;
#else
    const std::int64_t bound = 200LL * 1000 * 1000;
#endif
    // Declares the full length, while UnfinishedRequest stops one byte short of it.
    const auto headOf = [&](const std::string& target, const std::string& type) {
        return "POST " + target + " HTTP/1.1\r\n" + host() + "Content-Type: " + type +
               "\r\nContent-Length: " + std::to_string(kDeclared) + "\r\n\r\n";
    };
    std::vector<std::unique_ptr<UnfinishedRequest>> requests;
    // Thirty rounds of two, so the load falls evenly on a JSON route and a gRPC-web route.
    for (int index = 0; index < 30; ++index) {
        requests.push_back(std::make_unique<UnfinishedRequest>(
            server->port(),
            headOf("/identity/v1/accounts:signUp?key=" + std::string(testing::kTestAPIKey),
                   "application/json"),
            kDeclared));
        requests.push_back(std::make_unique<UnfinishedRequest>(
            server->port(),
            headOf("/taskapp.v1.TaskAppService/ExtractTaskCandidates",
                   "application/grpc-web+proto"),
            kDeclared));
    }

    ASSERT_TRUE(runtime::runUntil(
        [&] {
            // count_if visits every request on each pass, which is what keeps them all sending.
            // all_of would stop at the first unfinished one and leave the rest without a pump.
            return std::ranges::count_if(requests, [](const auto& request) {
                       return request->pump();
                   }) == static_cast<std::ptrdiff_t>(requests.size());
        },
        std::chrono::minutes(3)));

    // The peak and not the present size, so memory that was taken and given back during the load
    // counts as well.
    const auto peak = residentBytes(server->processId(), "VmHWM");
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak, bound) << "resident at the start: " << *atStart;
    // Still there for everyone else.
    auto signingUp = client();
    EXPECT_FALSE(signingUp.signUpAnonymously().empty());
    // Closes the unfinished connections before the program is asked to end.
    requests.clear();
    EXPECT_EQ(server->terminate(), 0) << server->errorOutput();
}

TEST_F(ContentionProgramTest, FourAccountsAtTheirListenerCapLeaveAFifthAccountItsSnapshot) {
    std::vector<std::unique_ptr<LocalServerClient>> greedy;
    std::vector<std::shared_ptr<testing::RecordedListen>> streams;
    // Four accounts with 64 listens each make the 256 streams counted below.
    for (int account = 0; account < 4; ++account) {
        greedy.push_back(std::make_unique<LocalServerClient>(
            testing::clientCloudConfig(server->port(), server->documentsPort()),
            testing::taskAppHost(server->port())));
        auto& each = *greedy.back();
        const auto uid = each.signUpAnonymously();
        for (int index = 0; index < 64; ++index) {
            streams.push_back(
                testing::listenRaw(each, testing::documentTarget(each, "users/" + uid)));
        }
    }
    // A stream counts as open when it has had a consistent snapshot and has not ended. One that
    // was ended after its snapshot no longer counts.
    const auto opened = [](const auto& stream) {
        return !stream->end && !stream->consistentTokens().empty();
    };
    const auto ended = [](const auto& stream) { return stream->end.has_value(); };
    // All 256 must be open first, so the next listen arrives when the places are taken.
    ASSERT_TRUE(runtime::runUntil([&] { return std::ranges::count_if(streams, opened) == 256; },
                                  std::chrono::seconds(60)));

    auto other = client();
    const auto otherUid = other.signUpAnonymously();
    const auto own = testing::listenRaw(other, testing::documentTarget(other, "users/" + otherUid));

    // Waits for both effects together: the newcomer has its snapshot and one of the earlier
    // streams has ended.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return opened(own) && std::ranges::count_if(streams, ended) == 1; }));
    // One stream of the four gave its place, with the code the app's listener listens again
    // after; the others stay.
    EXPECT_EQ((*std::ranges::find_if(streams, ended))->end->code, 8);
    // 256 less the one that gave way. A server that closed more than it needed to would fail here.
    EXPECT_EQ(std::ranges::count_if(streams, opened), 255);
    for (const auto& stream : streams) {
        stream->stop.cancel();
    }
    own->stop.cancel();
    EXPECT_EQ(server->terminate(), 0) << server->errorOutput();
}

TEST_F(ContentionProgramTest,
       EightListenersThatNeverReadOnTenThousandTasksKeepTheServerUnder300MB) {
    // The account is made through the running program, so that its token is a real one. The
    // program is then stopped so the test can fill the store directly, and started again.
    auto signingUp = client();
    const auto uid = signingUp.signUpAnonymously();
    const auto token = signingUp.idToken();
    ASSERT_EQ(server->terminate(), 0) << server->errorOutput();
    BootstrappedAccount account;
    {
        // The block closes the store before the program opens the same file again.
        const SystemServerClock clock;
        ServerStore store(options.dataFolder / kStoreFileName, clock, {});
        account = testing::bootstrapAccountOf(store, uid);
        // Titles of 200 bytes: about the size of the app's tasks with a line or two of notes.
        for (int first = 0; first < 10000; first += 500) {
            // Twenty writes of 500 tasks each.
            store.write([&](StoreWriter& writer) {
                for (int index = first; index < first + 500; ++index) {
                    // Starting at 10000 keeps the ids the same length, t10000 to t19999. A title
                    // is then 5 + 6 + 1 + 188 = 200 bytes.
                    const auto id = "t" + std::to_string(10000 + index);
                    testing::writeTask(writer, account.workspaceId, account.listId, id,
                                       "Task " + id + " " + std::string(188, 'n'));
                }
            });
        }
    }
    // The same options mean the same data folder, so this process finds the tasks and has to
    // accept the token the previous one issued.
    server = std::make_unique<LocalServerProcess>(options);
    const auto atStart = residentBytes(server->processId(), "VmRSS");
    ASSERT_TRUE(atStart.has_value());
#if defined(__SANITIZE_ADDRESS__)
    const std::int64_t bound = 300LL * 1000 * 1000 + *atStart;
#else
    const std::int64_t bound = 300LL * 1000 * 1000;
#endif
    const DatabaseNames names(testing::kTestProjectId, "(default)");
    google::firestore::v1::Target tasks;
    auto* query = tasks.mutable_query();
    // The parent is the workspace and the query has no filter or limit, so each listener is due
    // all 10000 tasks.
    query->set_parent(names.documentName("workspaces/" + account.workspaceId));
    query->mutable_structured_query()->add_from()->set_collection_id("tasks");
    const auto listen = [&] {
        return std::make_unique<testing::RawListen>(server->documentsPort(), names.database(),
                                                    token, tasks);
    };

    std::vector<std::unique_ptr<testing::RawListen>> unread;
    for (int index = 0; index < 8; ++index) {
        // Kept open but never read from, so the answer has to wait somewhere on its way.
        unread.push_back(listen());
    }
    // One more that reads: the whole answer, while the others hold theirs.
    const auto reading = listen();

    // Reads until the server reports the listen as current. The full count shows that the stalled
    // listeners did not hold up one that reads.
    EXPECT_EQ(reading->readThroughCurrent(), 10000U);
    // Measured while the eight are still connected, when whatever the server keeps for them is
    // included.
    const auto peak = residentBytes(server->processId(), "VmHWM");
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak, bound) << "resident at the start: " << *atStart;
    // Puts the figure in the test report, so it can be followed even while the bound holds.
    RecordProperty("peakResidentBytes", std::to_string(*peak));
    unread.clear();
    EXPECT_EQ(server->terminate(), 0) << server->errorOutput();
}

}  // namespace
}  // namespace quorla::local_server
