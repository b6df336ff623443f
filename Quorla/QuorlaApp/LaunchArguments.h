// What the command line asks of the application: links to open, or to quit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QStringList>

#include "Quorla/QuorlaApp/InstanceRequest.h"

namespace quorla::app {

// Where a link goes: the application's own scheme and the Apple sign-in callback go to the URL
// handler (the cloud runtime first), web links are web-browsing activities for the navigator.
enum class LaunchURLKind { openURL, webBrowsing };

// The kind of `url`, by its scheme (letter case ignored); none for any other text. An empty
// `appleCallbackScheme` matches nothing.
[[nodiscard]] std::optional<LaunchURLKind> launchURLKind(std::string_view url,
                                                         std::string_view appleCallbackScheme);

// What a start is asked before anything else starts, Qt included (which ends without a display):
// to print the usage or the version and end, or to run.
enum class LaunchCommand { run, printUsage, printVersion };

// "--help" or "-h" anywhere in `arguments` (the command line without the program's name, Qt's own
// options still in): the usage, also beside "--version"; else "--version": the version; else run.
[[nodiscard]] LaunchCommand launchCommand(const std::vector<std::string>& arguments);

// What "--help" prints: the command line and its options.
[[nodiscard]] std::string launchUsage();

// "--quit" anywhere: quit. Otherwise the links among `arguments` (the program's name and Qt's own
// options already taken out), in order, and activate; anything else is ignored.
[[nodiscard]] InstanceRequest launchRequest(const QStringList& arguments,
                                            std::string_view appleCallbackScheme);

}  // namespace quorla::app
