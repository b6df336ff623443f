// The running Linux system as the client description sees it.
#pragma once

#include <memory>

#include "RPC/Metadata/SystemInfo.h"

namespace quorla::rpc {

// uname, /sys/class/dmi/id/product_name, and Qt's system time zone and locale.
[[nodiscard]] std::shared_ptr<const SystemInfo> linuxSystemInfo();

}  // namespace quorla::rpc
