/*
 * Builds gzip'd tar archives in memory from a list of entries. The entries go through libarchive's
 * writer into a string, which zlib then compresses in one call. When an exact size is asked for,
 * the same tar is compressed a second time with a comment in the gzip header that fills the gap. A
 * refused library step becomes a std::runtime_error, and the libarchive handles are freed on that
 * path too. Output depends on the input alone: the pseudo-random content comes from a fixed seed.
 */
#include "MacUpdater/testing/UpdateArchiveWriting.h"

#include <memory>
#include <random>
#include <stdexcept>

#include <sys/sysmacros.h>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

namespace quorla::mac_updater::testing {

namespace {

struct ArchiveWriterFree {
    void operator()(struct archive* writer) const { archive_write_free(writer); }
};
struct ArchiveEntryFree {
    void operator()(struct archive_entry* entry) const { archive_entry_free(entry); }
};

// libarchive hands over each finished block here; `target` is the string given to
// archive_write_open. Returning the full length tells it that nothing is left to send again.
la_ssize_t appendToString(struct archive* /*writer*/, void* target, const void* bytes,
                          std::size_t length) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), length);
    return static_cast<la_ssize_t>(length);
}

void require(bool done, const char* what) {
    if (!done) {
        throw std::runtime_error(what);
    }
}

std::string tarOf(const std::vector<UpdateArchiveEntry>& entries) {
    // Declared before the writer so that it outlives it: freeing a writer that a failed step left
    // open can still close it and append here.
    std::string tar;
    std::unique_ptr<struct archive, ArchiveWriterFree> writer(archive_write_new());
    require(
        writer && archive_write_set_format_pax_restricted(writer.get()) == ARCHIVE_OK &&
            archive_write_set_bytes_in_last_block(writer.get(), 1) == ARCHIVE_OK &&
            archive_write_open(writer.get(), &tar, nullptr, appendToString, nullptr) == ARCHIVE_OK,
        "archive_write_open");
    for (const UpdateArchiveEntry& made : entries) {
        std::unique_ptr<struct archive_entry, ArchiveEntryFree> entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), made.path.c_str());
        archive_entry_set_perm(entry.get(), static_cast<mode_t>(made.mode));
        using Kind = UpdateArchiveEntry::Kind;
        switch (made.kind) {
            case Kind::file:
                archive_entry_set_filetype(entry.get(), AE_IFREG);
                // A tar header carries the size ahead of the data, so it must be set before the
                // header is written.
                archive_entry_set_size(entry.get(), static_cast<la_int64_t>(made.content.size()));
                break;
            case Kind::folder:
                archive_entry_set_filetype(entry.get(), AE_IFDIR);
                break;
            case Kind::link:
                archive_entry_set_filetype(entry.get(), AE_IFLNK);
                archive_entry_set_symlink(entry.get(), made.content.c_str());
                break;
            // A hard link is a regular entry that names its target and carries no data, so no size
            // is set.
            case Kind::hardLink:
                archive_entry_set_filetype(entry.get(), AE_IFREG);
                archive_entry_set_hardlink(entry.get(), made.content.c_str());
                break;
            case Kind::characterDevice:
                archive_entry_set_filetype(entry.get(), AE_IFCHR);
                archive_entry_set_rdev(entry.get(), makedev(1, 3));
                break;
            case Kind::fifo:
                archive_entry_set_filetype(entry.get(), AE_IFIFO);
                break;
        }
        require(archive_write_header(writer.get(), entry.get()) == ARCHIVE_OK,
                "archive_write_header");
        // For links the content has already gone into the header as the target, and an empty file
        // has no data to write.
        if (made.kind == Kind::file && !made.content.empty()) {
            require(archive_write_data(writer.get(), made.content.data(), made.content.size()) ==
                        static_cast<la_ssize_t>(made.content.size()),
                    "archive_write_data");
        }
    }
    // Closing writes the end-of-archive blocks into `tar`, so it must happen before the return;
    // left to the deleter, a failure would also go unnoticed.
    require(archive_write_close(writer.get()) == ARCHIVE_OK, "archive_write_close");
    return tar;
}

// `bytes` gzip'd at the fastest level, with `comment` in the header when it is not empty.
std::string gzipped(const std::string& bytes, const std::string& comment) {
    z_stream stream{};
    // 15 is the largest window, 32 KB; adding 16 makes zlib write a gzip wrapper, without which
    // deflateSetHeader would be refused.
    require(deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK,
            "deflateInit2");
    // zlib takes a non-const pointer and reads up to the terminating zero while it deflates, so
    // this copy has to live until then.
    std::string commentText = comment;
    gz_header header{};
    header.os = 3;
    // A null pointer leaves the comment field out altogether; an empty string would still cost its
    // terminating zero.
    header.comment = comment.empty() ? Z_NULL : reinterpret_cast<Bytef*>(commentText.data());
    deflateSetHeader(&stream, &header);
    // Room for the whole result, so that one call with Z_FINISH can end the stream. The unused
    // tail is cut off by total_out.
    std::string out(deflateBound(&stream, bytes.size()) + comment.size() + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // The result is kept and checked after deflateEnd, so that a failure does not leak zlib's
    // state.
    const int finished = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    require(finished == Z_STREAM_END, "deflate");
    return out;
}

}  // namespace

std::string updateArchive(const std::vector<UpdateArchiveEntry>& entries,
                          std::optional<std::size_t> size) {
    const std::string tar = tarOf(entries);
    std::string archive = gzipped(tar, "");
    if (!size || archive.size() == *size) {
        return archive;
    }
    // The comment and its terminating zero add exactly their length; the deflate stream stays.
    require(archive.size() + 1 < *size, "the archive is larger than the size asked for");
    archive = gzipped(tar, std::string(*size - archive.size() - 1, 'p'));
    require(archive.size() == *size, "the padded archive missed its size");
    return archive;
}

std::string gzippedTar(const std::string& tar) {
    return gzipped(tar, "");
}

std::vector<UpdateArchiveEntry> installableUpdateEntries(const std::string& version,
                                                         std::size_t paddingBytes) {
    using Kind = UpdateArchiveEntry::Kind;
    // Folders precede what they hold. The link's target is relative to "lib", so it resolves to
    // "bin/quorla".
    std::vector<UpdateArchiveEntry> entries = {
        {.path = "bin", .kind = Kind::folder, .mode = 0755},
        {.path = "bin/quorla",
         .kind = Kind::file,
         .content = "#!/bin/sh\necho " + version + "\n",
         .mode = 0755},
        {.path = "lib", .kind = Kind::folder, .mode = 0755},
        {.path = "lib/quorla", .kind = Kind::link, .content = "../bin/quorla"},
        {.path = "share/quorla", .kind = Kind::folder, .mode = 0755},
    };
    if (paddingBytes > 0) {
        entries.push_back({.path = "share/quorla/padding",
                           .kind = Kind::file,
                           .content = incompressibleBytes(paddingBytes)});
    }
    return entries;
}

std::string incompressibleBytes(std::size_t count, std::uint32_t seed) {
    // The standard fixes this generator's output for a given seed, so the bytes agree across
    // standard libraries. The low eight bits of each number are kept.
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xff);
    }
    return bytes;
}

}  // namespace quorla::mac_updater::testing
