// Why an account database has no directory, or why an extension could not open it.
#pragma once

namespace quorla::persistence {

// Thrown as is (an enumeration value, equal and hashed as one). `appGroupUnavailable`: no
// directory was given and the application group's folder cannot be found; `databaseMissing`: an
// extension found no database file; `schemaMismatch`: an extension found a file whose applied
// migrations differ from the shipped manifest.
enum class WidgetDatabaseOpenError { appGroupUnavailable, databaseMissing, schemaMismatch };

}  // namespace quorla::persistence
