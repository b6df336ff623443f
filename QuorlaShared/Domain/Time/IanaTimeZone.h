// The zone a due or a recurrence rule is set in, as the user or the stored row spelled it.
#pragma once

#include "Domain/Text/CanonicalText.h"

namespace quorla::domain {

// A zone string exactly as accepted: database name in any letter case, "UTC"/"GMT" alias or fixed
// offset such as "+09:00". Only DueLogic::createIanaTimeZone validates; the plain constructor and
// decoding (of any string) do not. Equal and hashed under canonical equivalence, so it is never
// rewritten to compare. Coded as the bare string.
using IanaTimeZone = TaggedCanonicalText<struct IanaTimeZoneTag>;

}  // namespace quorla::domain
