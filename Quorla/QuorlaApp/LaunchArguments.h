// What the command line asks of the application: links to open, or to quit.
#pragma once

#include <optional>
#include <string_view>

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

// "--quit" anywhere: quit. Otherwise the links among `arguments` (the program's name and Qt's own
// options already taken out), in order, and activate; anything else is ignored.
[[nodiscard]] InstanceRequest launchRequest(const QStringList& arguments,
                                            std::string_view appleCallbackScheme);

}  // namespace quorla::app
