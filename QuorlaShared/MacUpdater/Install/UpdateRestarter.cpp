#include "MacUpdater/Install/UpdateRestarter.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quorla::mac_updater {

namespace {

// $1 is the process to wait for, $2 the program to run: both arguments, so nothing they hold is
// ever read as shell text.
QString updateRestarterScript() {
    return QStringLiteral(
               "i=0\n"
               "while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt %1 ]; do\n"
               "    sleep 0.1\n"
               "    i=$((i + 1))\n"
               "done\n"
               "exec \"$2\"\n")
        .arg(kUpdateRestarterRounds);
}

}  // namespace

bool startUpdateRestarter(qint64 processId, const std::filesystem::path& executable) {
    if (!executable.is_absolute() || processId <= 0) {
        return false;
    }
    return QProcess::startDetached(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), updateRestarterScript(), QStringLiteral("sh"),
         QString::number(processId), QFile::decodeName(executable.c_str())});
}

}  // namespace quorla::mac_updater
