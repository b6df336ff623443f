// The application's side of an installation, recorded: the restarter it starts and the
// termination it asks for, each answering as the test sets.
#pragma once

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "MacUpdater/Install/ArchiveUpdateInstaller.h"

namespace quorla::mac_updater::testing {

struct RecordingRestart {
    // The installer's parts with this restarter and termination; outlived by this.
    [[nodiscard]] ArchiveUpdateInstaller::Parts parts(std::filesystem::path stateFolder,
                                                      std::filesystem::path prefix,
                                                      std::shared_ptr<runtime::Clock> clock) {
        return {.stateFolder = std::move(stateFolder),
                .installPrefix = std::move(prefix),
                .clock = std::move(clock),
                .restarter =
                    [this](qint64 processId, const std::filesystem::path& executable) {
                        restarts.emplace_back(processId, executable);
                        return restarterStarts;
                    },
                .requestTermination =
                    [this] {
                        ++terminationRequests;
                        return terminationAnswer;
                    }};
    }

    std::vector<std::pair<qint64, std::filesystem::path>> restarts;
    bool restarterStarts = true;
    int terminationRequests = 0;
    bool terminationAnswer = true;
};

}  // namespace quorla::mac_updater::testing
