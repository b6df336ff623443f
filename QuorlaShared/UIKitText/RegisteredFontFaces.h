// The downloaded font faces this process has registered, by PostScript name.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::uikit_text {

struct RegisteredFontFace {
    // What Qt calls the face's family once it is an application font.
    std::string family;
    // The face's own weight class, read from its file.
    int weight = 400;

    bool operator==(const RegisteredFontFace&) const = default;
};

// Maps a face's PostScript name to the family and weight the platform registered it under. The
// font runtime fills the process's own registry as it registers files; the inputs read it to turn
// a chosen face into a drawable font. Safe to use from any thread.
class RegisteredFontFaces {
public:
    // The one registry of the process.
    [[nodiscard]] static RegisteredFontFaces& process();

    // Replaces an earlier face of the same name.
    void add(const std::string& postScriptName, RegisteredFontFace face);
    void remove(const std::string& postScriptName);

    // None for a name that was never registered (or was removed).
    [[nodiscard]] std::optional<RegisteredFontFace> find(std::string_view postScriptName) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, RegisteredFontFace, std::less<>> faces_;
};

}  // namespace quorla::uikit_text
