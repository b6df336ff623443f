// quorla-local-server: the local server of record on 127.0.0.1, so that Quorla runs with no
// account anywhere.
//
//   quorla-local-server [--data DIR] --port N [--documents-port M] [--assets-port K]
//                       [--minimum-app-version VERSION --store-url URL] [--no-support]
//                       [--test-identity] [--help]
//   quorla-local-server --find-server N --write-config DIR
//
// Prints "assets K" and then "listening N M" once every port takes calls; ends on SIGTERM or SIGINT
// after its document streams have closed with UNAVAILABLE, and on SIGUSR1 once no app is connected
// any more. With --find-server it serves nothing: it asks 127.0.0.1:N whether a Quorla local
// server listens there and, when one does, writes its clients' configuration into DIR.
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "AppLogic/Config/LocalServerClientConfig.h"
#include "AppLogic/Config/RuntimeConfigFileError.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "FirebaseAdapters/Config/CloudConfigLookup.h"
#include "FirebaseAdapters/Config/LocalServerLookup.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Store/DataFolder.h"
#include "LocalServer/Store/ServerClock.h"
#include "Runtime/ExitDrain.h"
#include "Runtime/MonotonicClock.h"

namespace {

using quorla::local_server::ClientUpdatePolicy;
using quorla::local_server::LocalServerSettings;

constexpr int kUsageError = 2;
// --find-server found no local server this build can use.
constexpr int kNoLocalServer = 3;
constexpr char kUsage[] =
    "usage: quorla-local-server [--data DIR] --port N [--documents-port M] [--assets-port K]\n"
    "                           [--minimum-app-version VERSION --store-url URL] [--no-support]\n"
    "                           [--test-identity] [--help]\n"
    "       quorla-local-server --find-server N --write-config DIR\n";

int signalPipe[2] = {-1, -1};

// What each signal asks: to stop now, or once no app is connected any more.
constexpr char kStopNow = 'T';
constexpr char kStopWhenUnused = 'U';

void onSignal(int signal) {
    const char byte = signal == SIGUSR1 ? kStopWhenUnused : kStopNow;
    // Nothing else is safe in a signal handler; a full pipe loses a repeated request only.
    (void)::write(signalPipe[1], &byte, 1);
}

std::optional<std::uint16_t> portOf(std::string_view text) {
    unsigned value = 0;
    const auto* end = text.data() + text.size();
    const auto [next, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || next != end || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

struct Options {
    LocalServerSettings settings;
    std::optional<std::string> minimumAppVersion;
    std::optional<std::string> storeURL;
    bool portGiven = false;
    bool help = false;
    // --find-server and --write-config.
    std::optional<std::uint16_t> findServer;
    std::optional<std::filesystem::path> writeConfig;
};

// The options, or none after printing why they are refused.
std::optional<Options> readOptions(const std::vector<std::string>& arguments) {
    Options options;
    std::optional<std::string> data;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const auto& name = arguments[index];
        if (name == "--help") {
            options.help = true;
            return options;
        }
        // Support requests are never kept by the program; the option says so explicitly.
        if (name == "--no-support") {
            options.settings.acceptsSupportRequests = false;
            continue;
        }
        if (name == "--test-identity") {
            options.settings.testIdentity = true;
            continue;
        }
        if (index + 1 >= arguments.size()) {
            std::cerr << "quorla-local-server: " << name << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        const auto& value = arguments[++index];
        if (name == "--data") {
            data = value;
        } else if (name == "--write-config") {
            options.writeConfig = value;
        } else if (name == "--find-server") {
            const auto port = portOf(value);
            if (!port || *port == 0) {
                std::cerr << "quorla-local-server: --find-server takes a port from 1 to 65535\n";
                return std::nullopt;
            }
            options.findServer = *port;
        } else if (name == "--port" || name == "--documents-port" || name == "--assets-port") {
            const auto port = portOf(value);
            if (!port) {
                std::cerr << "quorla-local-server: " << name << " takes a port from 0 to 65535\n";
                return std::nullopt;
            }
            if (name == "--port") {
                options.settings.port = *port;
                options.portGiven = true;
            } else if (name == "--documents-port") {
                options.settings.documentsPort = *port;
            } else {
                options.settings.assetsPort = *port;
            }
        } else if (name == "--minimum-app-version") {
            options.minimumAppVersion = value;
        } else if (name == "--store-url") {
            options.storeURL = value;
        } else {
            std::cerr << "quorla-local-server: unknown option " << name << "\n" << kUsage;
            return std::nullopt;
        }
    }
    if (options.findServer.has_value() != options.writeConfig.has_value()) {
        std::cerr << "quorla-local-server: --find-server and --write-config go together\n";
        return std::nullopt;
    }
    if (options.findServer) {
        if (arguments.size() != 5) {
            std::cerr << "quorla-local-server: --find-server takes no other option\n" << kUsage;
            return std::nullopt;
        }
        return options;
    }
    if (!options.portGiven) {
        std::cerr << "quorla-local-server: --port is required\n" << kUsage;
        return std::nullopt;
    }
    if (options.minimumAppVersion.has_value() != options.storeURL.has_value()) {
        std::cerr << "quorla-local-server: --minimum-app-version and --store-url go together\n";
        return std::nullopt;
    }
    if (options.minimumAppVersion) {
        options.settings.clientUpdatePolicy =
            ClientUpdatePolicy{*options.minimumAppVersion, *options.storeURL};
    }
    if (data) {
        options.settings.dataFolder = *data;
    } else if (auto folder = quorla::local_server::defaultDataFolder()) {
        options.settings.dataFolder = *folder;
    } else {
        std::cerr << "quorla-local-server: no data folder: set --data, XDG_DATA_HOME or HOME\n";
        return std::nullopt;
    }
    return options;
}

// The project of the cloud configuration the app of this session reads; the local defaults when
// there is none. A configuration that does not read is an error, as it is for the app.
bool adoptCloudConfig(LocalServerSettings& settings) {
    namespace adapters = quorla::firebase_adapters;
    try {
        const auto config = adapters::loadCloudConfig(adapters::CloudConfigEnvironment::current());
        settings.projectId = config.projectId;
        settings.apiKey = config.apiKey;
        settings.databaseId = config.databaseId;
        if (config.googleClientId && !config.googleClientId->empty()) {
            settings.signInClientId = *config.googleClientId;
        }
    } catch (const adapters::CloudConfigError& error) {
        if (error.reason() != adapters::CloudConfigError::Reason::notFound) {
            std::cerr << "quorla-local-server: the cloud configuration is refused: " << error.what()
                      << "\n";
            return false;
        }
    }
    return true;
}

// The invitation origin of the runtime configuration the app of this session reads; invitations
// are refused without an https one. A configuration that does not read is an error, as it is for
// the app.
bool adoptRuntimeConfig(LocalServerSettings& settings) {
    namespace app_logic = quorla::app_logic;
    try {
        const auto input =
            app_logic::readRuntimeConfigInput(app_logic::RuntimeConfigEnvironment::current());
        // A server no one configured, the computer's own among them, makes the local run's links.
        settings.invitationOrigin = quorla::local_server::invitationOriginOf(
            input.invitationWebOrigin.value_or(std::string(app_logic::kLocalInvitationOrigin)));
        if (input.invitationWebOrigin && !settings.invitationOrigin) {
            std::cerr << "quorla-local-server: the runtime configuration's invitation origin is no "
                         "https origin; invitations are refused\n";
        }
    } catch (const app_logic::RuntimeConfigFileError& error) {
        std::cerr << "quorla-local-server: the runtime configuration is refused: " << error.what()
                  << "\n";
        return false;
    }
    return true;
}

// --find-server: the configuration of the local server at `port` written into `folder`.
int findServer(std::uint16_t port, const std::filesystem::path& folder) {
    namespace adapters = quorla::firebase_adapters;
    try {
        const auto found = adapters::takeUpLocalServer(port, folder);
        if (!found) {
            std::cerr << "quorla-local-server: no local server to use: " << found.error().reason
                      << "\n";
            return kNoLocalServer;
        }
        std::cout << "found " << port << " " << found->serverVersion << std::endl;
        return 0;
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "quorla-local-server: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::vector<std::string> arguments(argv, argv + argc);
    auto options = readOptions(arguments);
    if (options && options->help) {
        std::cout << kUsage;
        return 0;
    }
    if (options && options->findServer) {
        return findServer(*options->findServer, *options->writeConfig);
    }
    if (!options || !adoptCloudConfig(options->settings) ||
        !adoptRuntimeConfig(options->settings)) {
        return kUsageError;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        std::perror("quorla-local-server: socketpair");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGUSR1, &action, nullptr);
    // A client that goes away mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    quorla::local_server::SystemServerClock clock;
    quorla::runtime::MonotonicClock deadlineClock;
    std::unique_ptr<quorla::local_server::LocalServer> server;
    try {
        server = std::make_unique<quorla::local_server::LocalServer>(options->settings, clock,
                                                                     deadlineClock);
    } catch (const quorla::local_server::DataFolderRefusal& error) {
        std::cerr << "quorla-local-server: " << error.what() << "\n";
        return kUsageError;
    } catch (const std::exception& error) {
        std::cerr << "quorla-local-server: " << error.what() << "\n";
        return 1;
    }

    QSocketNotifier terminations(signalPipe[0], QSocketNotifier::Read);
    const auto stop = [&server] {
        server->stop();
        QCoreApplication::quit();
    };
    QObject::connect(&terminations, &QSocketNotifier::activated, &application, [&] {
        char bytes[16];
        bool now = false;
        bool whenUnused = false;
        for (ssize_t count = 0; (count = ::read(signalPipe[0], bytes, sizeof bytes)) > 0;) {
            for (ssize_t index = 0; index < count; ++index) {
                now = now || bytes[index] == kStopNow;
                whenUnused = whenUnused || bytes[index] == kStopWhenUnused;
            }
        }
        if (now) {
            stop();
        } else if (whenUnused) {
            std::cerr << "quorla-local-server: asked to end once no app is connected; "
                      << server->openListenStreams() << " listening" << std::endl;
            server->endWhenUnused(stop);
        }
    });

    // Before "listening", which readers of the older output wait for alone.
    std::cout << "assets " << server->assetsPort() << std::endl;
    std::cout << "listening " << server->port() << " " << server->documentsPort() << std::endl;
    const int status = QCoreApplication::exec();
    server.reset();
    // The connections' deadlines were cancelled as they closed; their waits end on the queue, and
    // the closed sockets go on the deferred deletions: both run before the process ends.
    quorla::runtime::finishQueuedWorkAtExit();
    return status;
}
