/*
 * Checks that preventSessionBusAutolaunch sets the bus address to "disabled:" if no address is
 * given and the runtime folder has no socket named bus. The cases use temporary folders with a
 * real socket, a plain file or nothing, and the fixture restores the environment afterwards.
 */
#include "Runtime/SessionBusAutolaunch.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "Runtime/OwnedDescriptor.h"
#include "Runtime/testing/EnvironmentVariables.h"

namespace quorla::runtime {
namespace {

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* kRuntimeFolder = "XDG_RUNTIME_DIR";

// Binds `socket` at `path`, as a session manager's user bus leaves one there.
void bindAt(int socket, const std::string& path) {
    // Zeroed first, and the copy leaves the last byte alone, so the path ends in a zero. A path
    // has to be shorter than sun_path to be bound whole.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0)
        << path;
}

// The process's own values come back after each test.
class SessionBusAutolaunchTest : public ::testing::Test {
protected:
    void TearDown() override {
        setEnvironmentVariable(kAddress, address_);
        setEnvironmentVariable(kRuntimeFolder, runtimeFolder_);
    }

private:
    // Saved as the fixture is built, before a case overwrites it; nullopt stands for a variable
    // that was not set.
    std::optional<std::string> address_ = environmentVariable(kAddress);
    std::optional<std::string> runtimeFolder_ = environmentVariable(kRuntimeFolder);
};

TEST_F(SessionBusAutolaunchTest, OnlyASessionWithoutAnyBusGetsTheAddressOfNone) {
    QTemporaryDir withUserBus;
    QTemporaryDir withPlainFile;
    QTemporaryDir empty;
    ASSERT_TRUE(withUserBus.isValid() && withPlainFile.isValid() && empty.isValid());
    // Bound but not listening, so a connection would be refused: what counts is that a socket lies
    // at the path. The descriptor stays open through the cases.
    const OwnedDescriptor userBus(::socket(AF_UNIX, SOCK_STREAM, 0));
    bindAt(userBus.get(), withUserBus.filePath("bus").toStdString());
    std::ofstream(withPlainFile.filePath("bus").toStdString()) << "not a socket";
    struct Case {
        const char* name;
        std::optional<std::string> address;
        std::optional<std::string> runtimeFolder;
        // An expected nullopt means that the variable stays unset, as with the session manager's
        // bus.
        std::optional<std::string> expected;
    };
    // An empty address counts as none and is replaced, while a given one is kept even though its
    // runtime folder has no bus.
    const Case cases[] = {
        {"no address and no runtime folder", std::nullopt, std::nullopt, "disabled:"},
        {"an empty address", "", empty.path().toStdString(), "disabled:"},
        {"a runtime folder without a bus", std::nullopt, empty.path().toStdString(), "disabled:"},
        {"a file named bus that is no socket", std::nullopt, withPlainFile.path().toStdString(),
         "disabled:"},
        {"the user bus of the session manager", std::nullopt, withUserBus.path().toStdString(),
         std::nullopt},
        {"an address given", "unix:path=/run/user/1000/bus", empty.path().toStdString(),
         "unix:path=/run/user/1000/bus"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Set again for each case, since the call leaves "disabled:" behind, which the next case
        // would take for a given address.
        setEnvironmentVariable(kAddress, each.address);
        setEnvironmentVariable(kRuntimeFolder, each.runtimeFolder);

        preventSessionBusAutolaunch();

        EXPECT_EQ(environmentVariable(kAddress), each.expected);
    }
}

}  // namespace
}  // namespace quorla::runtime
