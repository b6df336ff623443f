// The JSON Schema subset of the local MCP tools: a yes-or-no validator, the builders every tool
// schema is written with, and the shared fragments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"

namespace quorla::app_logic::LocalMCPSchema {

// True when `value` satisfies `schema`. "oneOf" (when an array) wants exactly one option and
// decides alone; "enum" is checked before "type"; a missing or unknown "type" rejects; an object
// schema needs "properties", an array schema "items"; only "additionalProperties": false has an
// effect; a "required" entry that is not a string rejects; string lengths count Unicode scalars.
bool validate(const LocalMCPJSON& value, const LocalMCPJSON& schema);

// A closed object schema: the properties, "required" in the given order and
// "additionalProperties" false.
LocalMCPJSON object(LocalMCPJSONObject properties, const std::vector<std::string>& required);

// A string schema that accepts `text` only.
LocalMCPJSON constant(std::string text);

// An integer schema with both bounds inclusive.
LocalMCPJSON integer(double minimum, double maximum);

// "oneOf" the schema and null; rejects null when the schema itself accepts null.
LocalMCPJSON nullable(LocalMCPJSON schema);

// An array schema of `items`, with "maxItems" only when a bound is given.
LocalMCPJSON array(LocalMCPJSON items, std::optional<std::int64_t> maxItems = std::nullopt);

// One kind of a tagged object: `common`, then `properties` and then "kind" = constant(kind), later
// ones winning, as a closed object requiring every member in ascending order.
LocalMCPJSON variant(std::string kind, const LocalMCPJSONObject& properties,
                     const LocalMCPJSONObject& common);

// The recurrence rule: "oneOf" its daily, weekly, monthly and completion-based kinds. A new value
// on each call.
LocalMCPJSON recurrence();

// Shared fragments, built once on first use (thread-safe) and never changed.
const LocalMCPJSON& string();
const LocalMCPJSON& nonEmptyString();
const LocalMCPJSON& boolean();
const LocalMCPJSON& instant();
const LocalMCPJSON& due();
const LocalMCPJSON& localTime();
const LocalMCPJSON& date();
const LocalMCPJSON& recurrenceDue();

}  // namespace quorla::app_logic::LocalMCPSchema
