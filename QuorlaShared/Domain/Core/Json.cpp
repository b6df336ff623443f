// The one translation unit that compiles the JSON types' instantiations declared in Json.h.
#include "Domain/Core/Json.h"

QUORLA_JSON_INSTANTIATIONS(template, std::map);
QUORLA_JSON_INSTANTIATIONS(template, nlohmann::ordered_map);
