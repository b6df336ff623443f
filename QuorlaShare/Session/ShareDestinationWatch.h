// The loop that keeps a share's destinations current from the reader's stream.
#pragma once

#include "AppLogic/ShareExtraction/ShareExtractionDataReader.h"

namespace quorla::share {

class ShareSession;

// Starts the loop as `session.subscription`: each element is applied to the session on the main
// thread, in order, until the stream ends, the session is gone or the loop is cancelled (checked
// when an element arrives, before it is applied).
void startDestinationWatch(ShareSession& session, app_logic::ShareExtractionDataStream stream);

}  // namespace quorla::share
