// l10n-catalog-compiler: checks one catalog's JSON sources and writes its C++ accessors and tables.
//
//   l10n-catalog-compiler <catalog>[:<namespace>] <source folder> <output root>
//                         <provisional locales> [NAME=value]...
//
// <namespace> holds the accessors below quorla::l10n when it is not the catalog's name (a catalog
// whose keys are a group of another catalog's namespace).
// The source folder holds <locale>.json for every real locale; <provisional locales> is a
// ","-separated list (possibly empty); each NAME=value replaces "@NAME@" in the texts. Errors name
// the file, the locale and the key, and fail with exit status 1; unchanged outputs are left alone,
// so their dependants do not rebuild.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "L10n/tools/CatalogAssembly.h"
#include "L10n/tools/CatalogCodeWriter.h"

namespace {

using namespace quorla::l10n;
using namespace quorla::l10n::catalog_compiler;

std::optional<std::string> fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool writeIfChanged(const std::filesystem::path& path, const std::string& content) {
    if (fileText(path) == content) {
        return true;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: l10n-catalog-compiler <catalog>[:<namespace>] <source folder> "
                     "<output root> <provisional locales> [NAME=value]...\n";
        return 2;
    }
    const std::filesystem::path sources = argv[2];
    const std::filesystem::path output = argv[3];
    Diagnostics diagnostics;
    const std::string catalogArgument = argv[1];
    const std::size_t colon = catalogArgument.find(':');
    CatalogInput input{catalogArgument.substr(0, colon),
                       colon == std::string::npos ? "" : catalogArgument.substr(colon + 1),
                       {},
                       {},
                       {}};
    std::istringstream provisional(argv[4]);
    for (std::string name; std::getline(provisional, name, ',');) {
        const auto locale = quorla::domain::fromRawValue<AppLocale>(name);
        if (!locale || *locale == AppLocale::en || *locale == AppLocale::enXA) {
            diagnostics.errors.push_back("QUORLA_L10N_PROVISIONAL_LOCALES: " + name +
                                         " is no translated locale");
            continue;
        }
        input.provisional.insert(*locale);
    }
    for (int i = 5; i < argc; ++i) {
        const std::string setting = argv[i];
        const std::size_t equals = setting.find('=');
        input.settings.emplace(setting.substr(0, equals),
                               equals == std::string::npos ? "" : setting.substr(equals + 1));
    }
    for (const AppLocale locale : supportedLocales) {
        const std::string name(quorla::domain::toRawValue(locale));
        const std::filesystem::path path = sources / (name + ".json");
        const auto text = fileText(path);
        if (!text) {
            diagnostics.errors.push_back(path.string() + ": " + name + ": cannot be read");
            continue;
        }
        input.sources.push_back(readLocaleSource(path.string(), locale, *text, diagnostics));
    }
    const auto catalog = assembleCatalog(std::move(input), diagnostics);
    for (const std::string& note : diagnostics.notes) {
        std::cout << note << '\n';
    }
    for (const std::string& error : diagnostics.errors) {
        std::cerr << "error: " << error << '\n';
    }
    if (!catalog) {
        return 1;
    }
    for (const GeneratedFile& file : writeCatalogCode(*catalog)) {
        if (!writeIfChanged(output / file.path, file.content)) {
            std::cerr << "error: cannot write " << (output / file.path).string() << '\n';
            return 1;
        }
    }
    return 0;
}
