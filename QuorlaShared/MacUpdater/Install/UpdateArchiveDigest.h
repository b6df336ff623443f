// The SHA-256 of an update archive, taken as its bytes go by.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace quorla::mac_updater {

// One digest; used by one thread at a time.
class UpdateArchiveDigest {
public:
    UpdateArchiveDigest();
    ~UpdateArchiveDigest();
    UpdateArchiveDigest(UpdateArchiveDigest&&) noexcept;
    UpdateArchiveDigest& operator=(UpdateArchiveDigest&&) noexcept;

    void add(std::string_view bytes);
    // The digest of everything added, as 64 lower-case hex digits (the feed's form). Ends the
    // digest: nothing may be added afterwards.
    [[nodiscard]] std::string finishHex();

private:
    struct Free {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> context_;
};

}  // namespace quorla::mac_updater
