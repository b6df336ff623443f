// The quorla-share executable started as a process for a test: its own HOME and XDG folders,
// offscreen, and the screen probe it writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <QStringList>
#include <QTemporaryDir>

#include "UI/testing/ProbedProgram.h"

namespace quorla::share::testing {

// A HOME of its own (XDG data, config, cache and a 0700 runtime folder inside it),
// LANG=en_US.UTF-8 and a cloud configuration whose servers nothing listens on. Started by
// `start`.
class QuorlaShareProcess {
public:
    QuorlaShareProcess();
    ~QuorlaShareProcess();
    QuorlaShareProcess(const QuorlaShareProcess&) = delete;
    QuorlaShareProcess& operator=(const QuorlaShareProcess&) = delete;

    // "u1" signed in as the application keeps its user where no Secret Service runs, the
    // application's installation id in the group's preferences and a runtime configuration
    // whose server nothing listens on.
    void signIn();
    // The same for `uid` with its ID token as the server gave it (no refresh token), and
    // the cloud and runtime configurations of a server that listens: that of
    // `quorla-local-server` on these ports.
    void signInToLocalServer(const std::string& uid, const std::string& idToken,
                             double expiresAtMilliseconds, std::uint16_t port,
                             std::uint16_t documentsPort);

    // Starts the program with `arguments`; with `dataHomeIsFile`, XDG_DATA_HOME names a regular
    // file, so no group folder can be had.
    void start(const QStringList& arguments, bool dataHomeIsFile = false);

    [[nodiscard]] ui::testing::ProbedProgram& program() { return *program_; }
    // <XDG_DATA_HOME> of the program: the group folders' root.
    [[nodiscard]] std::filesystem::path dataHome() const;

private:
    void storeUser(const std::string& uid, const std::string& idToken,
                   double expiresAtMilliseconds);

    QTemporaryDir home_;
    std::unique_ptr<ui::testing::ProbedProgram> program_;
};

}  // namespace quorla::share::testing
