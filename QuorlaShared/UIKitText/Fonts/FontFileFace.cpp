/*
 * Opens each face of a font file with FreeType, ranks it by its distance from weight 400 and then
 * by slant, and returns the best one's name and weight class; a failed open or an empty name ends
 * as `invalidFont`.
 */
#include "UIKitText/Fonts/FontFileFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdlib>
#include <memory>
#include <optional>

#include "UIKitText/Fonts/DynamicFontError.h"

namespace quorla::uikit_text {
namespace {

struct FreeTypeLibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeFace = std::unique_ptr<FT_FaceRec_, FreeTypeFaceDone>;

[[noreturn]] void throwInvalidFont() {
    throw DynamicFontError(DynamicFontError::Case::invalidFont);
}

FreeTypeFace openFace(FT_Library library, const std::filesystem::path& file, FT_Long index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
        throwInvalidFont();
    }
    return FreeTypeFace(face);
}

struct FaceCandidate {
    FT_Long weightDistance;
    FT_Fixed slant;
    FontFileFace face;
};

FaceCandidate candidateOf(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    const int weightClass = os2 != nullptr ? os2->usWeightClass : 400;
    // FreeType owns this string and frees it with the face, so it is copied below;
    // readFontFileFace closes each later face as soon as its candidate is made.
    const char* name = FT_Get_Postscript_Name(face);
    return {.weightDistance = std::labs(FT_Long{weightClass} - 400),
            .slant = post != nullptr ? std::labs(post->italicAngle) : 0,
            .face = {.postScriptName = name != nullptr ? name : "", .weightClass = weightClass}};
}

}  // namespace

FontFileFace readFontFileFace(const std::filesystem::path& file) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        throwInvalidFont();
    }
    // Declared before the faces so that it is destroyed after them: FT_Done_FreeType also releases
    // the library's open faces, which their owners would then close again.
    const std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryDone> library(rawLibrary);
    const FreeTypeFace first = openFace(library.get(), file, 0);
    FaceCandidate best = candidateOf(first.get());
    for (FT_Long index = 1; index < first->num_faces; ++index) {
        FaceCandidate candidate = candidateOf(openFace(library.get(), file, index).get());
        // Slant counts only at equal distance: among 400 italic, 700 upright and 400 upright the
        // distances are 0, 300 and 0, so the last wins by its smaller angle.
        if (candidate.weightDistance < best.weightDistance ||
            (candidate.weightDistance == best.weightDistance && candidate.slant < best.slant)) {
            best = std::move(candidate);
        }
    }
    if (best.face.postScriptName.empty()) {
        throwInvalidFont();
    }
    return best.face;
}

}  // namespace quorla::uikit_text
