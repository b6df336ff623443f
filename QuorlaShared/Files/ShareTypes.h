// The types the share input is read in, by the names this desktop gives them (MIME names from
// QMimeDatabase), and the facts the loader asks of them.
#pragma once

#include <optional>
#include <string_view>

#include <QString>
#include <QStringList>

namespace quorla::files {

// Every "image/..." type conforms to it.
inline constexpr char kShareImageType[] = "image/*";
inline constexpr char kSharePDFType[] = "application/pdf";
inline constexpr char kSharePNGType[] = "image/png";
inline constexpr char kShareFileURLType[] = "public.file-url";
inline constexpr char kShareURLType[] = "text/uri-list";
// "text/plain" with or without parameters conforms to it.
inline constexpr char kSharePlainTextType[] = "text/plain";
inline constexpr char kShareUTF8TextType[] = "text/plain;charset=utf-8";
// Decoded by its byte-order mark, big-endian without one.
inline constexpr char kShareUTF16TextType[] = "text/plain;charset=utf-16";

// The canonical name of a type (MIME aliases resolved, case and spaces of parameters folded);
// the names above as they are; none for another name the MIME database does not know.
[[nodiscard]] std::optional<QString> shareTypeNamed(const QString& name);

// Whether `type` and `name` name the same type.
[[nodiscard]] bool shareTypeIs(const QString& type, const char* name);
// Whether `type` is `role` or one of its kinds (see the constants); no MIME inheritance, so a vCard
// is no plain text.
[[nodiscard]] bool shareTypeConforms(const QString& type, const QString& role);
// Whether any of `types` conforms to `role`.
[[nodiscard]] bool shareTypesConform(const QStringList& types, const QString& role);

// The types the image decoder reads: QImageReader's and "image/heic", "image/heif".
[[nodiscard]] const QStringList& shareDecoderTypes();
// The type of the image format the decoder recognises in `bytes`, none when it recognises none.
[[nodiscard]] std::optional<QString> shareImageFormatType(std::string_view bytes);
// The type's preferred file name extension, without the dot; empty when it has none.
[[nodiscard]] QString sharePreferredExtension(const QString& type);

}  // namespace quorla::files
