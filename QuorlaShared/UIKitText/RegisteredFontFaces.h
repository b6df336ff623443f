// The downloaded font faces this process has registered, by PostScript name.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quorla::uikit_text {

// Maps a face's PostScript name to the family the platform registered it under. The font runtime
// fills the process's own registry as it registers files; the inputs read it to turn a chosen face
// into a drawable font. Safe to use from any thread.
class RegisteredFontFaces {
public:
    // The one registry of the process.
    [[nodiscard]] static RegisteredFontFaces& process();

    // Replaces an earlier family of the same name.
    void add(const std::string& postScriptName, const std::string& family);
    void remove(const std::string& postScriptName);

    // None for a name that was never registered (or was removed).
    [[nodiscard]] std::optional<std::string> family(const std::string& postScriptName) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> families_;
};

}  // namespace quorla::uikit_text
