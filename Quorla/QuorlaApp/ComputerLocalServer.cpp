/*
 * Goes through its conditions in order and returns at the first that rules the local server out: a
 * cloud configuration that already exists, then a folder that could not be prepared. Only after
 * both does it contact the port, and each outcome is logged.
 */
#include "Quorla/QuorlaApp/ComputerLocalServer.h"

#include <QtGlobal>

#include "AppLogic/Config/LocalRunConfig.h"
#include "AppLogic/Config/LocalServerClientConfig.h"
#include "FirebaseAdapters/Config/CloudConfigLookup.h"
#include "FirebaseAdapters/Config/LocalServerLookup.h"

namespace quorla::app {

void useComputerLocalServer() {
    // An existing configuration wins, so the port isn't even asked and nothing can replace that
    // choice.
    if (firebase_adapters::holdsCloudConfig(firebase_adapters::CloudConfigEnvironment::current())) {
        return;
    }
    const auto folder =
        app_logic::preparedLocalRunFolder(app_logic::LocalRunConfigEnvironment::current());
    if (!folder) {
        qWarning(
            "no cloud configuration, and the local run's folder is not this user's alone: "
            "the computer's local server is not looked for");
        return;
    }
    try {
        const auto found =
            firebase_adapters::takeUpLocalServer(app_logic::kComputerLocalServerPort, *folder);
        if (found) {
            qInfo("no cloud configuration: using the computer's local server at port %u (%s)",
                  static_cast<unsigned>(app_logic::kComputerLocalServerPort),
                  found->serverVersion.c_str());
        } else {
            qInfo("no cloud configuration, and no local server of this computer to use: %s",
                  found.error().reason.c_str());
        }
    } catch (const std::filesystem::filesystem_error& error) {
        // Only file system errors are turned into a warning here; any other exception reaches the
        // caller.
        qWarning("the computer's local server cannot be used: %s", error.what());
    }
}

}  // namespace quorla::app
