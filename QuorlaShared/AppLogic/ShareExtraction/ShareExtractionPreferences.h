// The application-group preference key under which the application shares its installation
// identifier with the share tool and the widget.
#pragma once

#include <string_view>

namespace quorla::app_logic::ShareExtractionPreferences {

// Written by the application at every start (a lower-case UUID); an extension that finds it
// missing or empty cannot describe itself to the server and does not call it.
inline constexpr std::string_view installationID = "quorla.share.installation-id";

}  // namespace quorla::app_logic::ShareExtractionPreferences
