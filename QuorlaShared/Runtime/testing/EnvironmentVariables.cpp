/*
 * Reads and writes variables as optionals, so a saved value can be written back exactly: an absent
 * variable is unset again, an empty one stays set.
 */
#include "Runtime/testing/EnvironmentVariables.h"

#include <QByteArray>
#include <QtGlobal>

namespace quorla::runtime {

std::optional<std::string> environmentVariable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qgetenv(name).toStdString();
}

void setEnvironmentVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
        qputenv(name, QByteArray::fromStdString(*value));
    } else {
        qunsetenv(name);
    }
}

}  // namespace quorla::runtime
