// Who made a loopback connection's other end: the kernel's socket tables as fixtures, and real
// connections on 127.0.0.1.
#include <unistd.h>

#include <bit>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "LocalServer/Wire/LoopbackPeerOwner.h"
#include "LocalServer/Wire/SocketDiagPeerOwner.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server {
namespace {

// Checks that the uid behind the far end of a loopback TCP connection is found in the kernel's
// records, and that doubtful records yield no uid. The first tests write made-up tcp and tcp6
// tables into a temporary folder and pass it to peerOwnerInTables. The later ones share a fixture,
// open real connections, turn the two ends of the accepted socket into TcpEndpoint values and ask
// the live lookups. A lookup takes the asker's end first and the other end second, while the
// socket it seeks lists them the other way round.
constexpr TcpEndpoint kServer = ipv4Endpoint({127, 0, 0, 1}, 0x4960);
// The tables print ports in hex, so this port, 54990, appears in the fixtures as D6CE.
constexpr TcpEndpoint kPeer = ipv4Endpoint({127, 0, 0, 1}, 0xD6CE);

// Gives ::1: the 16 address bytes are in network order, so only the last one is set.
TcpEndpoint ipv6Loopback(std::uint16_t port) {
    TcpEndpoint endpoint{.address = {}, .port = port};
    endpoint.address[15] = 1;
    return endpoint;
}

const std::string kTcpHeader =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout "
    "inode\n";
const std::string kTcp6Header =
    "  sl  local_address                         remote_address                        st "
    "tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// A socket's line as the kernel writes it.
std::string socketLine(const std::string& local, const std::string& remote, const char* state,
                       const std::string& uid) {
    // The columns after the state keep their places because a reader has to get past them to reach
    // the uid. The uid is a string so that a case can put in one that is not a number.
    return "   0: " + local + " " + remote + " " + state +
           " 00000000:00000000 00:00000000 00000000 " + uid +
           "        0 123456 1 0000000000000000 20 4 30 10 -1\n";
}

// The server's side of the connection, its listener, and a socket of another connection: none is
// the peer's.
const std::string kServerSockets = socketLine("0100007F:4960", "00000000:0000", "0A", "0") +
                                   socketLine("0100007F:4960", "0100007F:D6CE", "01", "0") +
                                   socketLine("0100007F:D6CF", "0100007F:4960", "01", "2000");

TEST(LoopbackPeerOwnerTest, ThePeersSocketInTheKernelsTablesNamesItsMaker) {
    if constexpr (std::endian::native != std::endian::little) {
        GTEST_SKIP() << "the fixtures are the tables of a little-endian machine";
    }
    struct Case {
        const char* name;
        // Without a value the file is not created at all, which differs from a table that holds
        // only its header.
        std::optional<std::string> tcp;
        std::optional<std::string> tcp6;
        TcpEndpoint ours;
        TcpEndpoint peer;
        // No value means that the lookup must name no one, which is not the same as uid 0, root.
        std::optional<std::uint32_t> owner;
    };
    // The peer's own socket has the peer's address in the local column and the server's in the
    // remote one, the reverse of the server's accepted socket in kServerSockets.
    const std::string peerV4 = socketLine("0100007F:D6CE", "0100007F:4960", "01", "1000");
    // The padding makes the line over 700 characters long, yet it ends in a well-formed line of
    // the peer's. A reader that cut it into pieces and parsed the last piece afresh would wrongly
    // find uid 1000.
    const std::string longLine = std::string(600, ' ') + peerV4;
    // Each wrong source has its own uid, so a failure shows which line was taken: 2000 is another
    // connection, 3000 a malformed address. The IPv6 case also has an IPv4 line with the same
    // ports and uid 1000, so matching by port alone would fail. Of the bad uids, 10x0 would pass
    // as 10 if parsing stopped at the x, and 4294967296 is 2^32, which would wrap to 0 and name
    // root. The line starting with a NUL byte needs its length of 3 given, or the string would be
    // empty.
    const std::vector<Case> cases = {
        {"an IPv4 peer", kTcpHeader + kServerSockets + peerV4, kTcp6Header, kServer, kPeer, 1000},
        {"the last line without its line end",
         kTcpHeader + kServerSockets + peerV4.substr(0, peerV4.size() - 1), std::nullopt, kServer,
         kPeer, 1000},
        {"an IPv6 peer", kTcpHeader + peerV4,
         kTcp6Header + socketLine("00000000000000000000000001000000:D6CE",
                                  "00000000000000000000000001000000:4960", "01", "1001"),
         ipv6Loopback(0x4960), ipv6Loopback(0xD6CE), 1001},
        {"an IPv6 socket with a mapped IPv4 address", kTcpHeader + kServerSockets,
         kTcp6Header + socketLine("0000000000000000FFFF00000100007F:D6CE",
                                  "0000000000000000FFFF00000100007F:4960", "01", "1002"),
         kServer, kPeer, 1002},
        {"no socket of the peer", kTcpHeader + kServerSockets, kTcp6Header, kServer, kPeer,
         std::nullopt},
        {"no tables", std::nullopt, std::nullopt, kServer, kPeer, std::nullopt},
        {"the peer's port at another address",
         kTcpHeader + socketLine("0200007F:D6CE", "0100007F:4960", "01", "1000"), kTcp6Header,
         kServer, kPeer, std::nullopt},
        {"connected to another server",
         kTcpHeader + socketLine("0100007F:D6CE", "0100007F:4961", "01", "1000"), kTcp6Header,
         kServer, kPeer, std::nullopt},
        {"a closed connection in TIME_WAIT",
         kTcpHeader + socketLine("0100007F:D6CE", "0100007F:4960", "06", "0"), kTcp6Header, kServer,
         kPeer, std::nullopt},
        {"lines that do not read before the peer's",
         kTcpHeader + "\n   1: 0100007F:D6CE\n" +
             socketLine("01Z0007F:D6CE", "0100007F:4960", "01", "3000") +
             socketLine("0100007F:D6CE0", "0100007F:4960", "01", "3000") +
             socketLine("100007F:D6CE", "0100007F:4960", "01", "3000") +
             socketLine("0100007F-D6CE", "0100007F:4960", "01", "3000") +
             std::string("\x00\xff\n", 3) + peerV4,
         kTcp6Header, kServer, kPeer, 1000},
        {"the peer's line with a uid that does not read",
         kTcpHeader + socketLine("0100007F:D6CE", "0100007F:4960", "01", "10x0") +
             socketLine("0100007F:D6CE", "0100007F:4960", "01", "-1") +
             socketLine("0100007F:D6CE", "0100007F:4960", "01", "4294967296"),
         kTcp6Header, kServer, kPeer, std::nullopt},
        {"the peer's line at the end of one too long", kTcpHeader + longLine, kTcp6Header, kServer,
         kPeer, std::nullopt},
        {"the peer's line after one too long", kTcpHeader + longLine + peerV4, kTcp6Header, kServer,
         kPeer, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tables;
        ASSERT_TRUE(tables.isValid());
        const std::filesystem::path folder = tables.path().toStdString();
        for (const auto& [name, text] : {std::pair{"tcp", c.tcp}, std::pair{"tcp6", c.tcp6}}) {
            if (text) {
                // The stream is a temporary, so the file is flushed and closed at the end of this
                // statement, before the lookup reads it.
                std::ofstream(folder / name, std::ios::binary) << *text;
            }
        }
        EXPECT_EQ(peerOwnerInTables(folder, c.ours, c.peer), c.owner);
    }
}

TEST(LoopbackPeerOwnerTest, AReadStopsAt16MiBOfATable) {
    if constexpr (std::endian::native != std::endian::little) {
        GTEST_SKIP() << "the fixtures are the tables of a little-endian machine";
    }
    QTemporaryDir tables;
    ASSERT_TRUE(tables.isValid());
    const std::filesystem::path folder = tables.path().toStdString();
    const auto other = socketLine("0100007F:D6CF", "0100007F:4960", "01", "2000");
    const auto peer = socketLine("0100007F:D6CE", "0100007F:4960", "01", "1000");
    // The lines of others that leave room for the peer's within the bound, and one more.
    constexpr std::size_t kBound = 16 * 1024 * 1024;
    // Rounding down makes the header, this many lines and the peer's line fit in the bound. With
    // lines of about 130 bytes that is some 129 thousand of them. The peer's line is as long as
    // the others, so with one more before it, it still starts no later than the bound but ends
    // past it, and must not be found.
    const std::size_t fill = (kBound - kTcpHeader.size() - peer.size()) / other.size();
    for (const auto& [name, lines] : {std::pair{"within", fill}, std::pair{"beyond", fill + 1}}) {
        std::filesystem::create_directory(folder / name);
        // Declared inside the loop so that each table is closed, and so fully written, before the
        // lookups below.
        std::ofstream table(folder / name / "tcp", std::ios::binary);
        table << kTcpHeader;
        for (std::size_t i = 0; i < lines; ++i) {
            table << other;
        }
        table << peer;
    }
    EXPECT_EQ(peerOwnerInTables(folder / "within", kServer, kPeer), 1000U);
    EXPECT_EQ(peerOwnerInTables(folder / "beyond", kServer, kPeer), std::nullopt);
}

TcpEndpoint endpointOf(const QHostAddress& address, quint16 port) {
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    TcpEndpoint endpoint{.address = {}, .port = port};
    std::copy(std::begin(bytes.c), std::end(bytes.c), endpoint.address.begin());
    return endpoint;
}

// A listener on 127.0.0.1 and the server's side of each connection it takes.
class LoopbackConnectionsTest : public ::testing::Test {
protected:
    // No port is given, so the system picks a free one; tests must ask serverPort() for it.
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost))); }

    // Runs the event loop until a connection is pending, since Qt reports it only from there.
    // ASSERT macros cannot be used in a function that returns a value, so a failure is recorded
    // and null returned, which callers must check.
    [[nodiscard]] std::unique_ptr<QTcpSocket> accepted() {
        if (!runtime::runUntil([this] { return server.hasPendingConnections(); })) {
            ADD_FAILURE() << "no connection arrived";
            return nullptr;
        }
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        // The server is the parent of the sockets it hands out. Detaching this one leaves the
        // unique_ptr as its sole owner; otherwise a server destroyed first would delete it too.
        socket->setParent(nullptr);
        return socket;
    }

    QTcpServer server;
};

// Asked of the kernel's socket diagnostics by its four ends, and through the server's lookup
// (those diagnostics, else the tables). The tables alone could miss a live socket while other
// connections came and went.
TEST_F(LoopbackConnectionsTest, ThisProcesssOwnConnectionIsFoundWithItsUidUntilItsEndIsGone) {
    const struct {
        const char* name;
        PeerOwnerLookup lookup;
    } lookups[] = {{"socket diagnostics", &peerOwnerBySocketDiag},
                   {"the server's lookup", &loopbackPeerOwner}};
    QTcpSocket client;
    client.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
    const auto ours = accepted();
    ASSERT_NE(ours, nullptr);
    // The server can accept before the client has processed its own connect, so both ends are
    // awaited.
    ASSERT_TRUE(runtime::runUntil([&] { return client.state() == QTcpSocket::ConnectedState; }));
    // The endpoints are copied while the connection is up, because Qt clears a socket's addresses
    // and ports once it disconnects, and they are needed after that below.
    const auto local = endpointOf(ours->localAddress(), ours->localPort());
    const auto peer = endpointOf(ours->peerAddress(), ours->peerPort());
    // Only the listener and the accepted socket sit at this port, and neither is connected to it,
    // so a match on the address and port alone would show up here.
    const auto unused = TcpEndpoint{.address = peer.address, .port = server.serverPort()};

    for (const auto& [name, lookup] : lookups) {
        SCOPED_TRACE(name);
        // The effective uid is expected, not the real one, as a new socket gets its owner from it.
        EXPECT_EQ(lookup(local, peer), ::geteuid());
        // Seen from the client, the server's socket is this process's too.
        EXPECT_EQ(lookup(peer, local), ::geteuid());
        // A port no one connected from names no one.
        EXPECT_EQ(lookup(local, unused), std::nullopt);
    }

    // Closed by the client first: its end then waits in TIME_WAIT for a minute, listed as root's
    // and so no one's.
    client.disconnectFromHost();
    ASSERT_TRUE(runtime::runUntil([&] { return ours->state() == QTcpSocket::UnconnectedState; }));
    // The server's side may see the close before the kernel has finished with the client's, so the
    // diagnostics are polled until they name no one. Only then is the full lookup asked, once.
    ASSERT_TRUE(runtime::runUntil([&] { return !peerOwnerBySocketDiag(local, peer); }));
    EXPECT_EQ(loopbackPeerOwner(local, peer), std::nullopt);

    // Over IPv6 too, where this computer has it.
    QTcpServer ipv6;
    // Where IPv6 is missing, listening fails and this part is passed over without failing the
    // test.
    if (ipv6.listen(QHostAddress(QHostAddress::LocalHostIPv6))) {
        QTcpSocket client6;
        client6.connectToHost(QHostAddress(QHostAddress::LocalHostIPv6), ipv6.serverPort());
        ASSERT_TRUE(runtime::runUntil([&] { return ipv6.hasPendingConnections(); }));
        const std::unique_ptr<QTcpSocket> ours6(ipv6.nextPendingConnection());
        ours6->setParent(nullptr);
        const auto local6 = endpointOf(ours6->localAddress(), ours6->localPort());
        const auto peer6 = endpointOf(ours6->peerAddress(), ours6->peerPort());
        for (const auto& [name, lookup] : lookups) {
            SCOPED_TRACE(name);
            EXPECT_EQ(lookup(local6, peer6), ::geteuid());
        }
    }
}

TEST_F(LoopbackConnectionsTest, AnotherUsersConnectionIsFoundWithThatUsersUid) {
    constexpr std::uint32_t kNobody = 65534;
    // Both the uid and the gid are switched by setpriv, which needs root's rights.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can connect as another user";
    }
    // Connects as nobody and holds the connection until the test closes it.
    QProcess other;
    // Opening /dev/tcp is a feature of bash itself, hence the shell. Descriptor 3 is the
    // connection, and cat blocks on it until the server closes, so the socket stays alive during
    // the lookups.
    other.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "bash", "-c",
                            "exec 3<>/dev/tcp/127.0.0.1/" + QString::number(server.serverPort()) +
                                " && cat <&3"});
    const auto theirs = accepted();
    ASSERT_NE(theirs, nullptr);
    const auto local = endpointOf(theirs->localAddress(), theirs->localPort());
    const auto peer = endpointOf(theirs->peerAddress(), theirs->peerPort());

    EXPECT_EQ(loopbackPeerOwner(local, peer), kNobody);
    EXPECT_EQ(peerOwnerBySocketDiag(local, peer), kNobody);
    // Closing gives cat its end of input, so the child ends by itself with exit code 0. The wait
    // has to run the event loop, or QProcess would not notice the exit.
    theirs->close();
    ASSERT_TRUE(runtime::runUntil([&] { return other.state() == QProcess::NotRunning; }))
        << other.readAllStandardError().toStdString();
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace quorla::local_server
