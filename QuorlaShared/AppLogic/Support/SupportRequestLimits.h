// The lengths a support request allows, counted in Unicode scalars.
#pragma once

#include <cstddef>

namespace quorla::app_logic::SupportRequestLimits {

inline constexpr std::size_t messageMinCharacters = 1;
inline constexpr std::size_t messageMaxCharacters = 4000;
inline constexpr std::size_t replyToEmailMaxCharacters = 254;
inline constexpr std::size_t contextReferenceMaxCharacters = 128;

}  // namespace quorla::app_logic::SupportRequestLimits
