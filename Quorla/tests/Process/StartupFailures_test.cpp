// Starts that cannot get ready: the window's start-up error names what to mend, and the program
// ends when asked instead of aborting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kFailedStartTimeout = 120000;
const json kFailedState = {{"event", "state"}, {"state", "failed"}};
const std::string kFailureDetails = "app-shell-bootstrap-state-details";
const std::string kFailureMessage = "app-shell-bootstrap-state-message";
const std::string kFailureAction = "app-shell-bootstrap-state-primary-action";
const std::string kKeyringMessage =
    "Your sign-in is kept in the keyring, which Quorla couldn’t open.";

// A locked keyring whose unlock prompt nobody answers, alone on a session bus of its own
// (dbus-run-session); it ends, and its bus with it, when this ends. Empty as a first start finds
// it, or holding one locked item of `lockedAccount`; its prompts dismissed at once, or its writes
// never answered, when asked.
struct KeyringBehaviour {
    QString lockedAccount{};
    bool dismissPrompts = false;
    bool hangWrites = false;
};

class SilentKeyring {
public:
    explicit SilentKeyring(const KeyringBehaviour& behaviour) {
        QStringList arguments{QStringLiteral("--"), QStringLiteral(QUORLA_SILENT_KEYRING_PROGRAM)};
        if (!behaviour.lockedAccount.isEmpty()) {
            arguments << QStringLiteral("--locked-item") << behaviour.lockedAccount;
        }
        if (behaviour.dismissPrompts) {
            arguments << QStringLiteral("--dismiss-prompts");
        }
        if (behaviour.hangWrites) {
            arguments << QStringLiteral("--hang-writes");
        }
        process_.start(QStringLiteral("dbus-run-session"), arguments);
    }
    ~SilentKeyring() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kFailedStartTimeout)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    SilentKeyring(const SilentKeyring&) = delete;
    SilentKeyring& operator=(const SilentKeyring&) = delete;

    // The bus's address, the first line the service prints once it owns its name; none when it
    // printed none in time.
    [[nodiscard]] std::optional<std::string> address() {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(kFailedStartTimeout)) {
                return std::nullopt;
            }
        }
        return process_.readLine().trimmed().toStdString();
    }

    // Until the service printed the line `call` (a call it took) `times` times in all; false once
    // the time ran out.
    [[nodiscard]] bool took(const std::string& call, int times = 1) {
        const QDeadlineTimer deadline(kFailedStartTimeout);
        const std::string line = "\n" + call + "\n";
        while (true) {
            heard_ += process_.readAllStandardOutput().toStdString();
            const std::string lines = "\n" + heard_;
            int count = 0;
            for (auto at = lines.find(line); at != std::string::npos;
                 at = lines.find(line, at + line.size() - 1)) {
                ++count;
            }
            if (count >= times) {
                return true;
            }
            if (deadline.hasExpired() ||
                !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                return false;
            }
        }
    }

    // The calls it took so far, one a line.
    [[nodiscard]] const std::string& heard() const { return heard_; }

    // What it printed as errors so far.
    [[nodiscard]] QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    std::string heard_;
};

// Whether the text shown as `identifier` is `text`.
bool shows(const std::vector<ui::testing::ProbedItem>& items, const std::string& identifier,
           const std::string& text) {
    return std::ranges::any_of(items, [&](const ui::testing::ProbedItem& item) {
        return item.id == identifier && item.visible && item.text == text;
    });
}

// The start-up error's details once the window shows them.
std::string detailsOnceFailed(QuorlaProcess& run) {
    if (!run.waitForReport(kFailedState, kFailedStartTimeout) ||
        !run.program().waitForItem(kFailureDetails, kFailedStartTimeout)) {
        return "(no start-up error; " + run.program().errorOutput().toStdString() + ")";
    }
    return run.program().item(kFailureDetails)->text;
}

TEST(StartupFailuresTest, AConfigurationFolderThatCannotBeWrittenIsToldAndTriedAgainOnceMended) {
    if (!QuorlaProcess::readOnlyFoldersAllowed()) {
        GTEST_SKIP() << "this machine allows no read-only folder for a program of root";
    }
    auto home = std::make_shared<QTemporaryDir>();
    const fs::path configHome = fs::path(home->path().toStdString()) / ".config";
    QuorlaProcess run({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                       .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                       .home = home,
                       .withoutNetwork = true,
                       .readOnlyFolder = configHome});
    ui::testing::ProbedProgram& program = run.program();

    const std::string folder = (configHome / "app.quorla.Quorla.dev").string();
    const std::string details = detailsOnceFailed(run);
    EXPECT_NE(details.find("Quorla can’t write to the folder " + folder), std::string::npos)
        << details;
    // The folder, not the connection, and the one action the message names.
    EXPECT_TRUE(program.waitUntil(
        [](const std::vector<ui::testing::ProbedItem>& items) {
            return shows(items, kFailureMessage,
                         "Quorla can’t write to one of its folders. Make that folder writable, "
                         "then click Try again.") &&
                   shows(items, kFailureAction, "Try again");
        },
        kFailedStartTimeout))
        << program.errorOutput().toStdString();
    EXPECT_FALSE(program.item("app-shell-bootstrap-state-secondary-action"));
    EXPECT_NE(program.errorOutput().toStdString().find(
                  "start-up failed while preparing the folders: the folder " + folder +
                  " cannot be written: "),
              std::string::npos)
        << program.errorOutput().toStdString();

    // Mended while the window waits, the next try goes on with the start.
    ASSERT_TRUE(run.makeReadOnlyFolderWritable());
    ASSERT_TRUE(program.click(kFailureAction));
    EXPECT_TRUE(run.waitForReport({{"event", "state"}, {"state", "running"}}, kFailedStartTimeout))
        << program.errorOutput().toStdString();
    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << "a start ends when asked, never by a signal; "
        << run.program().errorOutput().toStdString();
}

TEST(StartupFailuresTest, AConfigurationFileThatDoesNotReadIsNamedOnTheStartUpError) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"cloud configuration", "cloud-config.json", "{\"projectId\": "},
        {"runtime configuration", "runtime-config.json", "[\"QuorlaServerBaseURL\"]"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto home = std::make_shared<QTemporaryDir>();
        const fs::path folder = fs::path(home->path().toStdString()) / ".config/quorla";
        fs::create_directories(folder);
        std::ofstream(folder / row.file) << row.text;
        QuorlaProcess::Options options{.home = home, .withoutNetwork = true};
        // The other file reads, so only this one is at fault.
        if (std::string(row.file) == "cloud-config.json") {
            options.runtimeConfig = QuorlaProcess::closedRuntimeConfig();
        } else {
            options.cloudConfig = QuorlaProcess::closedCloudConfig();
        }
        QuorlaProcess run(options);

        const std::string details = detailsOnceFailed(run);
        EXPECT_EQ(details, "The configuration file " + (folder / row.file).string() +
                               " isn’t a JSON object.");
        EXPECT_EQ(run.program().terminate(), std::optional<int>(0));
    }
}

TEST(StartupFailuresTest, AnInstallPutElsewhereReadsTheConfigurationInstalledBesideIt) {
    // The program linked into a prefix of its own, as `cmake --install --prefix` or a moved
    // install lays it out, with a runtime configuration there that does not read: naming it on
    // the start-up error shows that this is the file the program read.
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const fs::path root = prefix.path().toStdString();
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/quorla");
    std::error_code linked;
    fs::create_hard_link(QuorlaProcess::builtProgram(), root / "bin/quorla", linked);
    if (linked) {
        fs::copy_file(QuorlaProcess::builtProgram(), root / "bin/quorla");
    }
    std::ofstream(root / "share/quorla/runtime-config.json") << "[\"QuorlaServerBaseURL\"]";
    QuorlaProcess run({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                       .withoutNetwork = true,
                       .program = root / "bin/quorla"});

    EXPECT_EQ(detailsOnceFailed(run), "The configuration file " +
                                          (root / "share/quorla/runtime-config.json").string() +
                                          " isn’t a JSON object.");
    EXPECT_EQ(run.program().terminate(), std::optional<int>(0));
}

TEST(StartupFailuresTest, AKeyringThatNeverAnswersIsToldAndGivenUpWithNothingStoredInClear) {
    struct Case {
        const char* name;
        // The locked item the keyring holds; none for a first start's.
        QString lockedAccount;
    };
    const Case cases[] = {
        {"a first start, whose keyring holds nothing yet", {}},
        // Read before anything else of the account: the window must show all the same.
        {"a returning user's start, the stored sign-in locked",
         QString::fromLatin1(firebase_adapters::kCloudAuthUserKey)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Started as a user starts it, on a desktop whose keyring stays locked.
        SilentKeyring keyring({.lockedAccount = row.lockedAccount});
        const std::optional<std::string> address = keyring.address();
        ASSERT_TRUE(address && address->starts_with("unix:")) << keyring.errors().toStdString();
        // The prompt given up leaves libsecret's leak, which only its deep frame names.
        QuorlaProcess run({.throughRunScript = true,
                           .withoutNetwork = true,
                           .sessionBusAddress = address,
                           .allocationStacks = ui::testing::AllocationStacks::whole});
        ui::testing::ProbedProgram& program = run.program();
        // After a few seconds the loading view says what it waits for, and offers to stop.
        ASSERT_TRUE(program.waitUntil(
            [](const std::vector<ui::testing::ProbedItem>& items) {
                return shows(items, kFailureDetails, "Waiting for the keyring to be unlocked…") &&
                       shows(items, "app-shell-bootstrap-state-primary-action", "Stop waiting");
            },
            kFailedStartTimeout))
            << program.errorOutput().toStdString();
        EXPECT_TRUE(keyring.took("Prompt"))
            << "no unlock prompt was asked for: " << keyring.heard();

        ASSERT_TRUE(program.click("app-shell-bootstrap-state-primary-action"));
        EXPECT_EQ(detailsOnceFailed(run),
                  "The keyring didn’t answer, so Quorla can’t keep your sign-in safe. Unlock the "
                  "keyring, then start Quorla again.");
        EXPECT_TRUE(shows(program.items(), kFailureMessage, kKeyringMessage))
            << "the window blames the keyring, not the connection";
        const std::optional<ui::testing::ProbedItem> action = program.item(kFailureAction);
        EXPECT_TRUE(!action || !action->visible) << "a keyring given up is reached by a new start";
        // The prompt is withdrawn, and nothing went to a file of secrets instead.
        EXPECT_TRUE(keyring.took("Dismiss")) << keyring.heard();
        const fs::path home = run.home()->path().toStdString();
        for (const auto& entry : fs::recursive_directory_iterator(home)) {
            EXPECT_NE(entry.path().filename(), "secrets.json") << entry.path();
        }
        EXPECT_EQ(program.terminate(), std::optional<int>(0))
            << program.errorOutput().toStdString();
    }
}

TEST(StartupFailuresTest, AStartWaitingForTheKeyringEndsWithinASecondWhenAsked) {
    struct Case {
        const char* name;
        // Another start hands over a quit instead of the signal.
        bool quitFromAnotherStart;
    };
    const Case cases[] = {{"a termination signal", false}, {"quorla --quit", true}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SilentKeyring keyring({});
        const std::optional<std::string> address = keyring.address();
        ASSERT_TRUE(address && address->starts_with("unix:")) << keyring.errors().toStdString();
        QuorlaProcess run({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                           .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                           .withoutNetwork = true,
                           .sessionBusAddress = address});
        ui::testing::ProbedProgram& program = run.program();
        ASSERT_TRUE(program.waitUntil(
            [](const std::vector<ui::testing::ProbedItem>& items) {
                return shows(items, kFailureDetails, "Waiting for the keyring to be unlocked…");
            },
            kFailedStartTimeout))
            << program.errorOutput().toStdString();

        if (row.quitFromAnotherStart) {
            QuorlaProcess quit({.arguments = {"--quit"},
                                .home = run.home(),
                                .withoutNetwork = true,
                                .sessionBusAddress = address});
            ASSERT_TRUE(
                quit.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
            EXPECT_EQ(quit.program().process().exitCode(), 0);
        } else {
            program.process().terminate();
        }

        ASSERT_TRUE(run.waitForReport({{"event", "exit"}}, kFailedStartTimeout))
            << program.errorOutput().toStdString();
        const std::vector<json> lines = run.report();
        const auto exit = std::ranges::find_if(
            lines, [](const json& line) { return line.value("event", "") == "exit"; });
        ASSERT_NE(exit, lines.end());
        EXPECT_LT(exit->value("milliseconds", -1), 1000)
            << "the exit waited for the unlock prompt nobody answers";
        EXPECT_TRUE(keyring.took("Dismiss")) << "the prompt stays: " << keyring.heard();
        ASSERT_TRUE(program.process().waitForFinished(ui::testing::kProgramEndMilliseconds));
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0) << program.errorOutput().toStdString();
    }
}

TEST(StartupFailuresTest, AReturningUserWhoDismissesTheUnlockPromptIsToldAndMayTryAgain) {
    // The stored sign-in is there but locked, and its prompt closed at once: never a new user.
    SilentKeyring keyring(
        {.lockedAccount = QString::fromLatin1(firebase_adapters::kCloudAuthUserKey),
         .dismissPrompts = true});
    const std::optional<std::string> address = keyring.address();
    ASSERT_TRUE(address && address->starts_with("unix:")) << keyring.errors().toStdString();
    QuorlaProcess run(
        {.throughRunScript = true, .withoutNetwork = true, .sessionBusAddress = address});
    ui::testing::ProbedProgram& program = run.program();
    const std::string locked =
        "The keyring stayed locked, so Quorla can’t read your sign-in. Unlock the keyring when it "
        "asks, then click Try again.";

    EXPECT_EQ(detailsOnceFailed(run), locked);
    EXPECT_TRUE(shows(program.items(), kFailureMessage, kKeyringMessage));
    ASSERT_TRUE(program.waitUntil(
        [](const std::vector<ui::testing::ProbedItem>& items) {
            return shows(items, kFailureAction, "Try again");
        },
        kFailedStartTimeout))
        << program.errorOutput().toStdString();
    EXPECT_TRUE(keyring.took("Prompt")) << keyring.heard();

    // Trying again asks the keyring again; dismissed again, the same failure, still retryable.
    ASSERT_TRUE(program.click(kFailureAction));
    EXPECT_TRUE(keyring.took("Prompt", 2)) << "no second unlock prompt: " << keyring.heard();
    ASSERT_TRUE(program.waitUntil(
        [&locked](const std::vector<ui::testing::ProbedItem>& items) {
            return shows(items, kFailureDetails, locked) &&
                   shows(items, kFailureAction, "Try again");
        },
        kFailedStartTimeout))
        << program.errorOutput().toStdString();
    EXPECT_EQ(keyring.heard().find("CreateItem"), std::string::npos)
        << "nothing was written over the stored sign-in: " << keyring.heard();
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

TEST(StartupFailuresTest, AKeyringWriteThatNeverReturnsHoldsTheExitOnlyForItsBoundAndIsLogged) {
    // A first start's write waits for the keyring's unlock prompt, which hangs even when withdrawn.
    SilentKeyring keyring({.hangWrites = true});
    const std::optional<std::string> address = keyring.address();
    ASSERT_TRUE(address && address->starts_with("unix:")) << keyring.errors().toStdString();
    QuorlaProcess run(
        {.throughRunScript = true, .withoutNetwork = true, .sessionBusAddress = address});
    ui::testing::ProbedProgram& program = run.program();
    ASSERT_TRUE(keyring.took("Prompt")) << keyring.heard();

    QElapsedTimer ending;
    ending.start();
    EXPECT_EQ(program.terminate(), std::optional<int>(0))
        << "the exit waited on the keyring for ever; " << program.errorOutput().toStdString();
    // The bound (15 s, then 2 s for what was given up) and a busy machine's start of the end.
    EXPECT_LT(ending.elapsed(), 45000);
    const std::string errors = program.errorOutput().toStdString();
    EXPECT_NE(errors.find("the keyring did not answer in time at exit: "), std::string::npos)
        << errors;
    EXPECT_NE(errors.find(" was not written"), std::string::npos) << errors;
}

}  // namespace
}  // namespace quorla::app::testing
