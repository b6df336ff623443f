// How a feed document as a whole was refused.
#pragma once

namespace quorla::app_logic {

// Thrown as a value by AnnouncementFeedParser::parse and by a source whose body does not parse.
enum class AnnouncementFeedError { invalidFeed };

}  // namespace quorla::app_logic
