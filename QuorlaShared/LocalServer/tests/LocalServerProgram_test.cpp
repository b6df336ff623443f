// The quorla-local-server program as a process: its options, its addresses, its end, and its store
// across a kill.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <csignal>

#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <sys/socket.h>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Config/CloudConfigLookup.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "LocalServer/testing/RecordedListen.h"
#include "LocalServer/testing/ServerThreadWait.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"
#include "RPC/testing/StubHttpServer.h"
#include "RPC/testing/UnreadServer.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "google/firestore/v1/firestore.pb.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using testing::LocalServerClient;
using testing::LocalServerProcess;

// The local addresses of the TCP sockets process `pid` listens on, as the kernel reports them
// ("127.0.0.1:8080"; IPv6 ones as "[v6]:port").
std::set<std::string> listeningAddresses(std::int64_t pid) {
    // A descriptor that is a socket links to a target such as "socket:[48213]". The prefix is 8
    // characters and the closing bracket 1, so substr(8, 14 - 9) leaves "48213", the inode that
    // the kernel's socket tables also carry.
    std::set<std::string> inodes;
    const auto fds = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds)) {
        std::error_code error;
        // The error code overload keeps a descriptor that the process closes during the scan from
        // throwing; that entry is skipped.
        const auto target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with("socket:[")) {
            inodes.insert(target.substr(8, target.size() - 9));
        }
    }
    std::set<std::string> addresses;
    // These tables hold the sockets of other processes too, so a row counts only when its inode
    // was found among the descriptors above. The first line of each table is a heading and is read
    // away before the loop.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream file(table);
        std::string line;
        std::getline(file, line);
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
                timeout >> inode;
            // State 0A marks a listening socket. Without this test, accepted connections, which
            // have the same local port, would be taken for listeners.
            if (state != "0A" || !inodes.contains(inode)) {
                continue;
            }
            const auto colon = local.find(':');
            // Ports are printed in hexadecimal: "1F90" becomes 8080.
            const auto port = std::stoul(local.substr(colon + 1), nullptr, 16);
            const auto hex = local.substr(0, colon);
            // An IPv6 socket bound to a v4-mapped address (::ffff:a.b.c.d) takes IPv4 alone.
            constexpr std::string_view kMapped = "0000000000000000FFFF0000";
            // An IPv4 address is 8 hex digits and an IPv6 one 32. The mapped prefix takes the
            // first 24 of those 32, so substr(24) leaves the 8 digits of the IPv4 address; any
            // other IPv6 address gives an empty string and goes to the else branch.
            const auto v4 = hex.size() == 8 ? hex : hex.starts_with(kMapped) ? hex.substr(24) : "";
            if (!v4.empty()) {
                const auto value = std::stoul(v4, nullptr, 16);
                addresses.insert(std::to_string(value & 0xFF) + "." +
                                 std::to_string((value >> 8) & 0xFF) + "." +
                                 std::to_string((value >> 16) & 0xFF) + "." +
                                 std::to_string(value >> 24) + ":" + std::to_string(port));
            } else {
                // The address stays in the kernel's raw hex. That is enough for a caller comparing
                // with a set of IPv4 addresses: such an entry makes the sets differ and shows in
                // the failure message.
                addresses.insert("[" + hex + "]:" + std::to_string(port));
            }
        }
    }
    return addresses;
}

// The status line of the answer to `request` on a raw connection, empty without one; with
// `halfClose` the client ends its sending side right after the request.
std::string statusLineFor(std::uint16_t port, const std::string& request, bool halfClose = false) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    // The socket works through this thread's event loop, so waiting means running the loop until
    // the state changes. A connection that is never made answers the empty string, like a request
    // without an answer.
    if (!runtime::runUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) {
        return {};
    }
    socket.write(request.data(), static_cast<qint64>(request.size()));
    if (halfClose) {
        // write() only fills Qt's buffer. The bytes have to reach the kernel before the sending
        // side is shut, or the request would be cut off. The shutdown goes to the descriptor
        // itself because closing through QTcpSocket would end the receiving side as well, and the
        // answer could not be read.
        socket.flush();
        ::shutdown(static_cast<int>(socket.socketDescriptor()), SHUT_WR);
    }
    std::string received;
    (void)runtime::runUntil([&] {
        // The condition runs again and again, and the status line may come in pieces, so the bytes
        // are gathered across calls. Reading comes before the look at the state so that what
        // arrived just before a close is kept. A close without a full line ends the wait too.
        received += socket.readAll().toStdString();
        return received.find("\r\n") != std::string::npos ||
               socket.state() == QAbstractSocket::UnconnectedState;
    });
    // Without a line end find() gives npos and substr() returns all that came: nothing for a
    // silent close, a fragment for an answer cut short.
    return received.substr(0, received.find("\r\n"));
}

// Gives each test one temporary folder that holds the program's home, its data folders and its
// configuration files. Servers are locals of the test body, so they are gone before the fixture
// removes the folder.
class LocalServerProgramTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no server starts on a folder
    // that does not exist.
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    [[nodiscard]] std::filesystem::path path(const std::string& name) const {
        return std::filesystem::path(home.path().toStdString()) / name;
    }

    // The home is the same for every server of a test, while the data folder is chosen by name:
    // two servers given the same name one after the other open the same store, and a new name
    // starts with an empty one.
    [[nodiscard]] LocalServerProcess::Options options(const std::string& folder) const {
        return {.home = path("home"), .dataFolder = path(folder)};
    }

    QTemporaryDir home;
};

TEST_F(LocalServerProgramTest, ListensOnLoopbackOnlyAndRefusesOtherHostsAndWebPages) {
    LocalServerProcess server(options("data"));
    const auto port = std::to_string(server.port());

    // The descriptors are read from /proc, so this has to happen while the server is running.
    const auto addresses = listeningAddresses(server.processId());

    EXPECT_EQ(addresses,
              (std::set<std::string>{"127.0.0.1:" + port,
                                     "127.0.0.1:" + std::to_string(server.documentsPort()),
                                     "127.0.0.1:" + std::to_string(server.assetsPort())}));
    // The port in the Host header is right and the connection is local; the name "localhost" alone
    // is enough for the 421, since the server answers to 127.0.0.1.
    EXPECT_EQ(
        statusLineFor(server.port(), "GET / HTTP/1.1\r\nHost: localhost:" + port + "\r\n\r\n"),
        "HTTP/1.1 421 Misdirected Request");
    // The Host header is the accepted one here, so the Origin header is what earns the 403.
    // AnswersARequestAsItWasSent sends the same sign-up without an Origin and gets 200.
    EXPECT_EQ(statusLineFor(server.port(),
                            "POST /identity/v1/accounts:signUp?key=quorla-local "
                            "HTTP/1.1\r\nHost: 127.0.0.1:" +
                                port +
                                "\r\nOrigin: https://example.com\r\n"
                                "Content-Length: 2\r\n\r\n{}"),
              "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(server.terminate(), 0) << server.errorOutput();
}

TEST_F(LocalServerProgramTest, AnswersARequestAsItWasSent) {
    LocalServerProcess server(options("data"));
    const auto host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    // The headers passed in must each end with their own CRLF, as host does, because
    // Content-Length follows directly. Its value 2 is the length of the body "{}".
    const auto signUp = [&](const std::string& headers) {
        return "POST /identity/v1/accounts:signUp?key=quorla-local HTTP/1.1\r\n" + headers +
               "Content-Length: 2\r\n\r\n{}";
    };
    struct Case {
        const char* name;
        std::string request;
        bool halfClose;
        std::string statusLine;
    };
    // The half-close case shows that the end of the client's input is not taken for the client
    // leaving: the answer must still come. The other two show that a second Host header is refused
    // even when it repeats the accepted value, rather than one of the two being picked.
    const std::vector<Case> cases = {
        {"a whole request followed at once by a half-close", signUp(host), true, "HTTP/1.1 200 OK"},
        {"two Host headers", signUp(host + host), false, "HTTP/1.1 400 Bad Request"},
        {"a Host and another", signUp(host + "Host: localhost\r\n"), false,
         "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        EXPECT_EQ(statusLineFor(server.port(), entry.request, entry.halfClose), entry.statusLine);
    }
    EXPECT_EQ(server.terminate(), 0) << server.errorOutput();
}

TEST_F(LocalServerProgramTest, AStoreFileThatDoesNotReadStopsTheStartNamingItAndItsRemedy) {
    const auto data = path("data");
    std::filesystem::create_directories(data);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    const auto store = data / kStoreFileName;
    // The file must not be empty, since SQLite takes an empty file for a new database. A run of
    // 'x' lacks the header that a database starts with, which is SQLite's error 26.
    const std::string bytes(8192, 'x');
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program reads the file. The other tests write their configuration files the same way.
    std::ofstream(store, std::ios::binary) << bytes;
    std::filesystem::permissions(
        store, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto finished =
        LocalServerProcess::run({"--data", data.string(), "--port", "0"}, path("home"));

    EXPECT_EQ(finished.exitCode, 1);
    // The full error output is compared, so any additional line or change of wording, SQLite's own
    // text included, has to be repeated here.
    EXPECT_EQ(finished.errorOutput,
              "quorla-local-server: the store " + store.string() +
                  " does not read (SQLite error 26: file is not a database); move it away to "
                  "start with a new store (every account it holds is then forgotten)\n");
    // The message tells the user to move the file away, so the failed start must have left every
    // byte of it in place.
    std::ifstream kept(store, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
}

TEST_F(LocalServerProgramTest, TheDocumentsPortFollowsTheHttpPortUnlessGiven) {
    auto given = options("data");
    given.keepsItsPorts = true;
    const auto server = std::make_unique<LocalServerProcess>(given);
    const auto free = server->port();

    EXPECT_EQ(server->port(), free);
    // The two other ports are counted from the HTTP port: with 8080 for HTTP, documents are on
    // 8081 and assets on 8082.
    EXPECT_EQ(server->documentsPort(), free + 1);
    EXPECT_EQ(server->assetsPort(), free + 2);
    // The folder is opened to everyone while the first server runs, so that the next start finds
    // permissions it has to narrow. The first server must end before the second opens the same
    // data folder.
    std::filesystem::permissions(path("data"), std::filesystem::perms::all);
    EXPECT_EQ(server->terminate(), 0) << server->errorOutput();
    // The folder is the owner's alone again at the next start.
    LocalServerProcess again(options("data"));
    // The mask keeps the nine read, write and execute bits, so a set-group-id or sticky bit on the
    // folder does not disturb the comparison.
    EXPECT_EQ(std::filesystem::status(path("data")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(again.terminate(), 0) << again.errorOutput();
}

TEST_F(LocalServerProgramTest, RefusesOptionsItCannotServe) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
    };
    const auto data = path("data").string();
    // Status 2 goes with arguments that are missing, unknown, out of range (65536 is one above the
    // highest port) or given without their counterpart. Status 1 goes with a complete version and
    // store address of which one value is refused: "2.0" has two parts where "2.0.0" has three,
    // and the store address has to be https.
    const std::vector<Case> cases = {
        {"no port", {"--data", data}, 2},
        {"a port out of range", {"--data", data, "--port", "65536"}, 2},
        {"an unknown option", {"--data", data, "--port", "0", "--verbose", "1"}, 2},
        {"a version without a store", {"--port", "0", "--minimum-app-version", "2.0.0"}, 2},
        {"a version the client would refuse",
         {"--data", data, "--port", "0", "--minimum-app-version", "2.0", "--store-url",
          "https://example.com"},
         1},
        {"a store address over http",
         {"--data", data, "--port", "0", "--minimum-app-version", "2.0.0", "--store-url",
          "http://example.com"},
         1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        const auto finished = LocalServerProcess::run(entry.arguments, path("home"));

        EXPECT_EQ(finished.exitCode, entry.exitCode) << finished.errorOutput;
        // The user has to be told why: a refusal with the right status but without a word fails as
        // well.
        EXPECT_FALSE(finished.errorOutput.empty());
    }
}

TEST_F(LocalServerProgramTest, ServesTheProjectOfTheCloudConfigurationTheAppReads) {
    const auto config = path("cloud-config.json");
    std::ofstream(config) << R"({"projectId": "my-local", "apiKey": "my-key"})";
    auto settings = options("data");
    settings.environment = {{"QUORLA_CLOUD_CONFIG", config.string()}};
    LocalServerProcess server(settings);
    // Both clients call the same server on the same ports and differ only in project and key, so
    // the refusal of the second can come only from those.
    LocalServerClient configured(
        testing::clientCloudConfig(server.port(), server.documentsPort(), "my-local", "my-key"),
        testing::taskAppHost(server.port()));
    LocalServerClient defaults(testing::clientCloudConfig(server.port(), server.documentsPort()),
                               testing::taskAppHost(server.port()));

    EXPECT_NO_THROW(configured.signUpAnonymously());
    EXPECT_ANY_THROW(defaults.signUpAnonymously());
    EXPECT_EQ(server.terminate(), 0) << server.errorOutput();

    // Opening the stream empties the file first, so the key is truly gone and not left over from
    // the earlier text. A configuration without it stops the start with status 2 instead of
    // falling back to the defaults.
    std::ofstream(config) << R"({"projectId": "my-local"})";
    const auto broken = LocalServerProcess::run({"--port", "0", "--data", path("data").string()},
                                                path("home"), settings.environment);
    EXPECT_EQ(broken.exitCode, 2) << broken.errorOutput;
}

// The link of an invitation the owner creates, or the status its call ends with.
std::string programInvitationOf(const LocalServerProcess& server) {
    LocalServerClient owner(testing::clientCloudConfig(server.port(), server.documentsPort()),
                            testing::taskAppHost(server.port()));
    // The order matters: there must be an account before an identity can be linked to it, and the
    // workspace and the invitation below are then made in that account's name.
    owner.signUpAnonymously();
    owner.linkTestIdentity("owner");
    v1::CreateSharedWorkspaceRequest create;
    create.set_initial_locale(v1::BOOTSTRAP_LOCALE_EN);
    create.set_name("Team");
    auto* profile = create.mutable_profile_source()->mutable_new_profile();
    profile->set_display_name("Owner");
    profile->mutable_avatar()->mutable_emoji()->set_emoji("\U0001F436");
    const auto bootstrap = [&] {
        v1::BootstrapAccountRequest request;
        request.set_initial_locale(v1::BOOTSTRAP_LOCALE_EN);
        return owner.transport().bootstrapAccount(request, {});
    };
    // The bootstrap writes the user document and the personal workspace of the account, and comes
    // before the shared workspace is asked for.
    runtime::runToCompletion(bootstrap());
    const auto created =
        runtime::runToCompletion(owner.transport().createSharedWorkspace(create, {}));
    v1::CreateInvitationRequest invite;
    *invite.mutable_workspace_id() = created.created().workspace_id();
    // Only the invitation call is inside the try. An error in an earlier step leaves the function
    // as an exception and fails the test, so it cannot pass for the refusal of a link that one of
    // the callers expects.
    try {
        return runtime::runToCompletion(owner.transport().createInvitation(invite, {}))
            .created()
            .url();
    } catch (const std::exception& error) {
        return std::string("failed: ") + error.what();
    }
}

TEST_F(LocalServerProgramTest, InvitationLinksAreMadeOnTheRuntimeConfigurationsHttpsOrigin) {
    const auto config = path("runtime-config.json");
    std::ofstream(config) << R"({"QuorlaServerBaseURL": "http://127.0.0.1:1",
                                 "QuorlaInvitationWebOrigin": "https://join.example.com"})";
    auto settings = options("data");
    // The option stays in settings for all three servers below, each of which has
    // programInvitationOf link a test identity to its owner.
    settings.extraArguments = {"--test-identity"};
    settings.environment = {{"QUORLA_RUNTIME_CONFIG", config.string()}};
    {
        LocalServerProcess server(settings);
        // Only the start is compared, because the code after "code=" is not known beforehand.
        EXPECT_TRUE(programInvitationOf(server).starts_with("https://join.example.com/i?code="));
    }
    // An origin the app would take but whose links it cannot open: no link.
    std::ofstream(config) << R"({"QuorlaInvitationWebOrigin": "http://127.0.0.1:8480"})";
    // Each server gets a data folder of its own, so the owner signs up and links its identity in a
    // store that knows nothing of the run before.
    settings.dataFolder = path("data-refused");
    {
        LocalServerProcess server(settings);
        // The server starts in spite of the origin it cannot use; the invitation call alone fails.
        // Contrast the text that is not JSON at the end of this test, which stops the start.
        EXPECT_TRUE(programInvitationOf(server).starts_with("failed: ")) << server.errorOutput();
    }
    // None at all, as for the computer's server no one configured: the local run's origin.
    std::ofstream(config) << R"({"QuorlaServerBaseURL": "http://127.0.0.1:1"})";
    settings.dataFolder = path("data-unnamed");
    {
        LocalServerProcess server(settings);
        EXPECT_TRUE(
            programInvitationOf(server).starts_with("https://invite.quorla.localhost/i?code="))
            << server.errorOutput();
    }
    std::ofstream(config) << "not json";
    settings.environment = {{"QUORLA_RUNTIME_CONFIG", config.string()}};
    const auto broken = LocalServerProcess::run({"--port", "0", "--data", path("data").string()},
                                                path("home"), settings.environment);
    EXPECT_EQ(broken.exitCode, 2) << broken.errorOutput;
}

TEST_F(LocalServerProgramTest, OnSigtermItsListenersEndWithUnavailableAndItExitsCleanly) {
    LocalServerProcess server(options("data"));
    LocalServerClient client(testing::clientCloudConfig(server.port(), server.documentsPort()),
                             testing::taskAppHost(server.port()));
    const auto uid = client.signUpAnonymously();
    google::firestore::v1::Target target;
    target.set_target_id(1);
    target.mutable_documents()->add_documents(client.documentName("users/" + uid));
    // The counter and the end are shared by the test, the coroutine and its callback. Shared
    // ownership keeps them valid for the coroutine even if a failed assertion leaves the test
    // early.
    auto responses = std::make_shared<int>(0);
    auto end = std::make_shared<std::optional<firebase_adapters::CloudListenEnd>>();
    // The listen is spawned and not awaited, since it lasts until the server ends it and the test
    // has to go on to terminate() in the meantime.
    runtime::spawn([documents = client.documents(), target, responses, end]() -> QCoro::Task<void> {
        // Built before the co_await: GCC 12 destroys a lambda made in its operand twice.
        auto onResponse = [responses](const google::firestore::v1::ListenResponse&) {
            ++*responses;
        };
        auto listening = documents->listen(target, false, std::move(onResponse), {});
        *end = co_await std::move(listening);
    });
    // ADD, CURRENT and the consistent point: the stream is open.
    ASSERT_TRUE(runtime::runUntil([&] { return *responses >= 3; }));

    const auto status = server.terminate();

    EXPECT_EQ(status, 0) << server.errorOutput();
    // The server has already exited, but its last message is seen by the client only when this
    // thread's loop runs again, so the end is waited for after the exit status is checked.
    ASSERT_TRUE(runtime::runUntil([&] { return end->has_value(); }));
    // 14 is gRPC's UNAVAILABLE, which tells a client that it may try again later.
    EXPECT_EQ((*end)->code, 14);
}

TEST_F(LocalServerProgramTest, OnSigusr1ItEndsAtOnceWithoutAppsElseOnceTheLastHasGone) {
    {
        // No client was ever connected to this server, so the signal alone has to end it within 30
        // seconds, with status 0.
        LocalServerProcess idle(options("idle"));
        idle.signal(SIGUSR1);
        EXPECT_EQ(idle.waitForEnd(30000), std::optional(0)) << idle.errorOutput();
    }
    LocalServerProcess server(options("data"));
    LocalServerClient client(testing::clientCloudConfig(server.port(), server.documentsPort()),
                             testing::taskAppHost(server.port()));
    const auto uid = client.signUpAnonymously();
    const auto listen = testing::listenRaw(client, testing::documentTarget(client, "users/" + uid));
    // The first consistent token shows that the stream is established. A signal sent earlier could
    // find no listener and end the server at once, as in the idle case.
    ASSERT_TRUE(runtime::runUntil([&] { return !listen->consistentTokens().empty(); }));

    server.signal(SIGUSR1);
    // A signal is handled at some later moment. Waiting for the message makes sure that the
    // sign-up below reaches a server that already knows it is to end; otherwise it would prove
    // nothing.
    ASSERT_TRUE(runtime::runUntil([&] {
        return server.errorOutput().find("1 listening") != std::string::npos;
    })) << server.errorOutput();
    // It goes on serving the app connected to it, and others.
    LocalServerClient another(testing::clientCloudConfig(server.port(), server.documentsPort()),
                              testing::taskAppHost(server.port()));
    EXPECT_FALSE(another.signUpAnonymously().empty());
    // A wait of 0 only asks: no value means still running, a value is the exit status.
    EXPECT_EQ(server.waitForEnd(0), std::nullopt);

    listen->stop.cancel();
    // The cancelled listen has to be carried out by this thread's loop, so the end is polled with
    // a wait of 0 between turns of the loop and not awaited in one long call. Both clients still
    // exist at this point, so it is the open listen that held the server, not a client as such.
    EXPECT_TRUE(testing::runUntilServerThreads([&] { return server.waitForEnd(0).has_value(); },
                                               std::chrono::seconds(30)))
        << server.errorOutput();
    EXPECT_EQ(server.waitForEnd(0), std::optional(0)) << server.errorOutput();
}

// The program run with `arguments` to its end while this loop goes on serving the test's own
// servers; its exit status, -1 when it did not end in time.
int runBesideTheLoop(const std::vector<std::string>& arguments, const std::filesystem::path& home) {
    QProcess process;
    QStringList list;
    for (const auto& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    auto environment = QProcessEnvironment::systemEnvironment();
    // HOME is replaced so that the run depends on the test's folder and not on the configuration
    // of whoever runs the tests.
    environment.insert("HOME", QString::fromStdString(home.string()));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(LocalServerProcess::program()), list);
    // QProcess::waitForFinished would block this thread, and a stub server living on its loop
    // could never answer the program: each would wait for the other. Running the loop serves both.
    if (!runtime::runUntil([&] { return process.state() == QProcess::NotRunning; })) {
        // The wait after the kill collects the process, so it does not outlive this function. A
        // crash is answered with -1 too, which keeps it apart from the program's own statuses.
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST_F(LocalServerProgramTest, FindServerWritesTheConfigurationOfALocalServerAloneAndSaysSo) {
    LocalServerProcess server(options("data"));
    // This one speaks HTTP and answers with well-formed JSON; only the product it names is not the
    // local server's. It stands for a port that some other program has taken.
    rpc::StubHttpServer other;
    other.respondWith({.status = 200,
                       .headers = {{"content-type", "application/json"}},
                       .body = R"({"product": "another-server", "protocolVersion": 1})"});
    const auto closed = rpc::closedLoopbackPort();
    ASSERT_TRUE(closed.has_value());
    const auto otherPort = other.origin().substr(other.origin().rfind(':') + 1);
    std::filesystem::create_directories(path("found"));
    std::filesystem::create_directories(path("none"));
    const auto find = [&](const std::string& port, const std::string& folder) {
        return runBesideTheLoop({"--find-server", port, "--write-config", path(folder).string()},
                                path("home"));
    };

    // 0 means found and written, 3 means that no local server is at the port, whether another
    // program answers there or nothing does.
    EXPECT_EQ(find(std::to_string(server.port()), "found"), 0);
    EXPECT_EQ(find(otherPort, "none"), 3);
    EXPECT_EQ(find(std::to_string(*closed), "none"), 3);

    // The written file is read with the loader of the cloud configuration itself, so the test
    // holds whatever the layout of the file, as long as the loader understands it.
    const auto config = firebase_adapters::loadCloudConfig(
        {.cloudConfigFile = (path("found") / "cloud-config.json").string()});
    ASSERT_TRUE(config.endpoints.documents.has_value());
    EXPECT_EQ(config.endpoints.documents->port, server.documentsPort());
    EXPECT_TRUE(std::filesystem::is_empty(path("none"))) << "nothing is written for the others";
    // This shows that the stub was really asked: its status 3 came from the answer it gave and not
    // from a connection that failed, as at the closed port.
    EXPECT_FALSE(other.requests().empty());
    // Each of the two options needs the other, port 0 names no server to look for, and looking for
    // a server does not go together with serving on a port. All of these are wrong usage, status
    // 2, as distinct from the 3 of a search that found nothing.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--find-server", "18880"},
             {"--write-config", path("none").string()},
             {"--find-server", "0", "--write-config", path("none").string()},
             {"--find-server", "18880", "--write-config", path("none").string(), "--port", "0"}}) {
        EXPECT_EQ(runBesideTheLoop(arguments, path("home")), 2) << arguments.front();
    }
}

// Every account of the store is whole (its user, its personal workspace naming it as owner and one
// list, each read by the client's readers) or has no documents at all. Answers the uids of the
// whole ones.
std::set<std::string> checkAccountsWholeOrAbsent(const std::filesystem::path& file,
                                                 const std::vector<std::string>& uids) {
    // Callers stop the server before they come here. The file's own soundness is checked first,
    // through a connection that cannot write, before any account is looked at.
    persistence::SqlConnection sql(file, 1000, persistence::SqlConnectionAccess::readOnly);
    const auto check = sql.fetchOne("PRAGMA integrity_check");
    EXPECT_TRUE(check.has_value() &&
                persistence::readTextColumn(*check, "integrity_check") == "ok");
    testing::SettableServerClock clock;
    ServerStore store(file, clock, {});
    std::set<std::string> whole;
    store.read([&](const StoreReader& reader) {
        for (const auto& uid : uids) {
            SCOPED_TRACE(uid);
            // The account itself must exist even when its documents do not: the uids come from
            // sign-ups that were answered before the kill, and an answered sign-up has to survive
            // it.
            EXPECT_TRUE(reader.accountExists(uid));
            const auto user = reader.document("users/" + uid);
            if (!user) {
                // Without a user document there must be no membership either; a row here would be
                // the remains of a bootstrap written only in part.
                EXPECT_FALSE(sql.fetchOne("SELECT 1 AS found FROM memberships WHERE user_id = ?",
                                          {local_db::SQLiteValue::text(uid)})
                                 .has_value());
                continue;
            }
            const auto parsed = firestore::parseUserDocument(uid, user->body);
            // A fatal assertion leaves only this lambda. The accounts after it are then not looked
            // at and the function returns the set so far, with the failure recorded for the test.
            ASSERT_TRUE(parsed.has_value());
            const auto workspaceId = parsed->entity.user.personalWorkspaceId->value;
            const auto workspace = reader.document("workspaces/" + workspaceId);
            ASSERT_TRUE(workspace.has_value());
            const auto personal = firestore::parseWorkspaceDocument(workspaceId, workspace->body);
            ASSERT_TRUE(personal.has_value());
            EXPECT_EQ(personal->entity.workspace.memberships.at(0).userId.value, uid);
            int lists = 0;
            reader.forEachDocument(
                "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
                " WHERE parent = ? AND collection = 'lists'",
                {local_db::SQLiteValue::text("workspaces/" + workspaceId)},
                [&](StoredDocument&& list) {
                    // The id is what follows the last slash: "workspaces/w1/lists/l1" gives "l1".
                    const auto id = list.path.substr(list.path.rfind('/') + 1);
                    EXPECT_TRUE(firestore::parseListDocument(domain::WorkspaceId{workspaceId}, id,
                                                             list.body)
                                    .has_value());
                    ++lists;
                });
            // No list would be a bootstrap broken off halfway, two would be one carried out twice.
            EXPECT_EQ(lists, 1);
            // The checks with EXPECT do not stop the walk, so a uid can be in the set although one
            // of them failed; that failure still fails the test.
            whole.insert(uid);
        }
    });
    return whole;
}

TEST_F(LocalServerProgramTest, AKillDuringBootstrapsLeavesEveryAccountWholeOrAbsent) {
    constexpr int kRounds = 3;
    constexpr int kAccountsPerRound = 6;
    taskapp::v1::BootstrapAccountRequest request;
    request.set_initial_locale(taskapp::v1::BOOTSTRAP_LOCALE_FR);
    // The call holds a reference to its client, so the client has to outlive it. The request and
    // the headers are copied into the coroutine's lambda and need no such care. The result is true
    // only when the server answered with a success.
    const auto bootstrap = [&request](const LocalServerClient& client) {
        return runtime::spawn(
            [&client, request,
             headers = LocalServerClient::bearer(
                 const_cast<LocalServerClient&>(client).idToken())]() -> QCoro::Task<bool> {
                const auto answer = co_await client.service().bootstrapAccount(request, headers);
                co_return answer.result.has_value();
            });
    };
    // The options are carried from round to round. After the first start they name the ports it
    // got, so the clients of earlier rounds, built with those numbers, reach every later server as
    // well, including the last one that takes the retries.
    auto restart = options("data");
    restart.keepsItsPorts = true;
    // Pointers, because the vector grows while calls hold references to the clients; the clients
    // themselves must not move. clients and uids are filled together, so one index names the same
    // account in both.
    std::vector<std::unique_ptr<LocalServerClient>> clients;
    std::vector<std::string> uids;
    for (int round = 0; round < kRounds; ++round) {
        LocalServerProcess server(restart);
        restart = server.onTheSamePorts(restart);
        std::vector<runtime::TaskHandle<bool>> calls;
        for (int index = 0; index < kAccountsPerRound; ++index) {
            clients.push_back(std::make_unique<LocalServerClient>(
                testing::clientCloudConfig(server.port(), server.documentsPort()),
                testing::taskAppHost(server.port())));
            uids.push_back(clients.back()->signUpAnonymously());
            calls.push_back(bootstrap(*clients.back()));
        }
        // The kill comes as soon as one of the six calls has finished. At that moment the others
        // may be done, half written or not begun, which is the mixture the test is after.
        ASSERT_TRUE(runtime::runUntil([&] {
            return std::ranges::any_of(calls, [](const auto& call) { return call.isFinished(); });
        }));

        server.kill();

        // The calls that the kill cut off must end as well, with a failure, and not hang. None is
        // left over when the next round starts a server on the same ports.
        ASSERT_TRUE(runtime::runUntil([&] {
            return std::ranges::all_of(calls, [](const auto& call) { return call.isFinished(); });
        }));
    }

    // The store opens again; stopped, it holds every account whole or without documents.
    {
        // The start goes over whatever the kill left beside the store file, and the clean end
        // makes sure that no process has the store open when it is checked.
        LocalServerProcess restarted(restart);
        EXPECT_EQ(restarted.terminate(), 0) << restarted.errorOutput();
    }
    const auto whole = checkAccountsWholeOrAbsent(path("data") / kStoreFileName, uids);
    // Without this the check could pass on a store where no bootstrap was ever kept, since absent
    // accounts are allowed.
    EXPECT_FALSE(whole.empty());

    // An account the kill left without documents bootstraps as new.
    LocalServerProcess server(restart);
    std::vector<runtime::TaskHandle<bool>> retries;
    // Each account left without documents is tried again by its own client, with the sign-in it
    // got before the kill. When the kills left none, retries stays empty and the wait below is met
    // at once.
    for (std::size_t index = 0; index < uids.size(); ++index) {
        if (!whole.contains(uids[index])) {
            retries.push_back(bootstrap(*clients[index]));
        }
    }
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::ranges::all_of(retries, [](const auto& call) { return call.isFinished(); });
    }));
    for (const auto& retry : retries) {
        // The handle is passed as a parameter and not captured: a parameter is copied into the
        // coroutine's frame, while a capture would live in the temporary lambda and could be gone
        // when the coroutine resumes.
        EXPECT_TRUE(
            runtime::runToCompletion([](runtime::TaskHandle<bool> call) -> QCoro::Task<bool> {
                co_return co_await call.value();
            }(retry)));
    }
    EXPECT_EQ(server.terminate(), 0) << server.errorOutput();
    // Absent is no longer allowed: all 3 x 6 = 18 accounts have to be whole now, those completed
    // before a kill and those bootstrapped afterwards.
    EXPECT_EQ(checkAccountsWholeOrAbsent(path("data") / kStoreFileName, uids).size(), uids.size());
}

}  // namespace
}  // namespace quorla::local_server
