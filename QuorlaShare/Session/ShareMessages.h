// How a share tells the user something: an error notice that leaves the screen in place, or a
// terminal message that ends the share.
#pragma once

#include <string>

namespace quorla::share {

class ShareSession;

// The error notice of the share's screens: 4 s, "app-shell-task-list-notice".
void showShareError(ShareSession& session, std::string message);
// Ends the share with `message`, the notices shown before it gone.
void endShareWith(ShareSession& session, std::string message);

}  // namespace quorla::share
