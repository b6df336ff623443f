// The failure of looking up a resource of the schema module.
#pragma once

namespace quorla::local_db_schema {

// The module holds no resource of the requested name and type. Its one case is missingResource.
struct LocalDBSchemaResourceError {
    enum class Case { missingResource };
    Case value = Case::missingResource;
    bool operator==(const LocalDBSchemaResourceError&) const = default;
};

}  // namespace quorla::local_db_schema
