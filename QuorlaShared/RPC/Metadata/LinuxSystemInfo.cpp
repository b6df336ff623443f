/*
 * Answers SystemInfo's questions on Linux from uname, sysfs and Qt. Each call asks the source
 * again and nothing is cached, so ClientMetadataProvider sees a changed time zone or language when
 * the source reports it.
 */
#include "RPC/Metadata/LinuxSystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <iterator>

#include <QLocale>
#include <QTimeZone>

namespace quorla::rpc {
namespace {

class LinuxSystemInfo final : public SystemInfo {
public:
    std::string kernelRelease() const override {
        utsname names{};
        // A failed uname gives an empty text rather than an error.
        return uname(&names) == 0 ? std::string(names.release) : std::string();
    }

    std::optional<std::string> productName() const override {
        std::ifstream file("/sys/class/dmi/id/product_name", std::ios::binary);
        // Where the file is absent or unreadable, the provider falls back to machine().
        if (!file) {
            return std::nullopt;
        }
        // The extra parentheses keep this from being parsed as a function declaration. The text
        // keeps its trailing newline, which the provider trims.
        std::string name((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return name;
    }

    std::string machine() const override {
        utsname names{};
        return uname(&names) == 0 ? std::string(names.machine) : std::string();
    }

    std::string timeZoneId() const override { return QTimeZone::systemTimeZoneId().toStdString(); }

    std::vector<std::string> uiLanguages() const override {
        std::vector<std::string> languages;
        for (const auto& language : QLocale::system().uiLanguages()) {
            languages.push_back(language.toStdString());
        }
        return languages;
    }

    std::string localeName() const override { return QLocale::system().name().toStdString(); }
};

}  // namespace

std::shared_ptr<const SystemInfo> linuxSystemInfo() {
    return std::make_shared<const LinuxSystemInfo>();
}

}  // namespace quorla::rpc
