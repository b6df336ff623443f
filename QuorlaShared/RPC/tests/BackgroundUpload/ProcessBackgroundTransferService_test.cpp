#include "RPC/BackgroundUpload/ProcessBackgroundTransferService.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QTimer>

#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/BackgroundUpload/StagingFileLock.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc {
namespace {

namespace fs = std::filesystem;

constexpr char kProcessGroup[] = "group.process";
constexpr char kProcessSession[] = "group.process.ai-direct-create.app";

// Whether an uploader this process started is still there, ended but not yet reaped included: its
// QProcess reports the end, and is freed, only once it has been reaped.
bool uploaderStillThere() {
    const std::string parent = std::to_string(::getpid());
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        std::ifstream stat(entry->path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold anything, so read around its brackets.
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) {
            continue;
        }
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        std::string ppid;
        rest >> state >> ppid;
        if (line.substr(open + 1, close - open - 1) == "quorla-upload" && ppid == parent) {
            return true;
        }
    }
    return false;
}

// Records the tasks its sessions report as ended.
struct EndedTasks final : BackgroundTransferDelegate {
    void taskDidComplete(BackgroundUploadSession&,
                         const std::optional<std::string>& taskDescription) override {
        ended.push_back(taskDescription);
    }
    void didFinishEvents(BackgroundUploadSession&) override {}

    std::vector<std::optional<std::string>> ended;
};

class ProcessBackgroundTransferServiceTest : public GrpcWebPeerTest {
protected:
    void SetUp() override {
        GrpcWebPeerTest::SetUp();
        fs::create_directories(folder());
    }

    fs::path root() const { return folder_.path().toStdString(); }
    fs::path folder() const { return stagingDirectory(root() / kProcessGroup, kProcessSession); }

    std::shared_ptr<BackgroundUploadSession> session(
        ProcessBackgroundTransferService& service,
        const std::shared_ptr<BackgroundTransferDelegate>& delegate) const {
        return service.makeSession(makeBackgroundConfiguration(kProcessSession, kProcessGroup),
                                   delegate);
    }

    QTemporaryDir folder_;
    ProcessBackgroundTransferService service_{QUORLA_UPLOADER_PROGRAM, root()};
};

TEST_F(ProcessBackgroundTransferServiceTest, UploaderProcessPostsTheStagedRequestAndDeletesIt) {
    peer_->script({{"*", PeerBehaviour::answer(taskapp::v1::CreateTasksFromAIResponse())}});
    auto sessions = BackgroundAIExtractionSessions::create(service_, root());
    auto tokens = std::make_shared<FakeIDTokenProvider>();
    tokens->token = "secret";

    taskapp::v1::CreateTasksFromAIRequest request;
    request.mutable_workspace_id()->set_value("w-1");
    // The uploader's deletion of the file is the only sign of its end that reaches this process.
    QFileSystemWatcher watcher({QString::fromStdString(folder().string())});

    runtime::runToCompletion(
        sessions->upload(request.SerializeAsString(), peer_->host(), tokens,
                         std::make_shared<app_logic::ClientMetadata>(testClientMetadata()),
                         kProcessGroup, root() / kProcessGroup, BackgroundUploadSource::app, {}));

    ASSERT_TRUE(runtime::runUntil([&] { return fs::is_empty(folder()); }));
    // The uploader ends right after; its process object, which holds the session, goes then.
    ASSERT_TRUE(runtime::runUntil([] { return !uploaderStillThere(); }));
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls.at(0).path, "/taskapp.v1.TaskAppService/CreateTasksFromAI");
    EXPECT_EQ(calls.at(0).request, request.SerializeAsString());
    EXPECT_EQ(calls.at(0).headers.at("content-type"), "application/proto");
    EXPECT_EQ(calls.at(0).headers.at("authorization"), "Bearer secret");
    EXPECT_EQ(calls.at(0).headers.at("x-task-app-installation-id"),
              "0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d");
}

TEST_F(ProcessBackgroundTransferServiceTest, AnUploaderStartedWhileATaskListingProbesStillUploads) {
    peer_->script({{"*", PeerBehaviour::answer(taskapp::v1::CreateTasksFromAIResponse())}});
    taskapp::v1::CreateTasksFromAIRequest request;
    request.set_text("buy milk");
    const auto file = folder() / "PROBED.bin";
    std::ofstream(file) << request.SerializeAsString();
    // A task listing's probe, held across the uploader's start.
    const int probe = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    ASSERT_EQ(::flock(probe, LOCK_SH | LOCK_NB), 0);
    bool released = false;
    QTimer::singleShot(50, [&] {
        ::close(probe);
        released = true;
    });
    const auto delegate = std::make_shared<EndedTasks>();
    QFileSystemWatcher watcher({QString::fromStdString(folder().string())});

    session(service_, delegate)
        ->startUploadTask({.url = peer_->host() + "/taskapp.v1.TaskAppService/CreateTasksFromAI",
                           .timeoutSeconds = 70,
                           .headers = {{"Content-Type", "application/proto"}}},
                          file, "PROBED.bin");

    ASSERT_TRUE(runtime::runUntil([&] { return released; }));
    ASSERT_TRUE(runtime::runUntil([&] { return !fs::exists(file) || !delegate->ended.empty(); }));
    // Its process object holds the session until the uploader has ended.
    ASSERT_TRUE(runtime::runUntil([] { return !uploaderStillThere(); }));
    EXPECT_TRUE(delegate->ended.empty());
    EXPECT_FALSE(fs::exists(file));
    // Its process object, which holds the session, goes only once the uploader has ended: a test
    // that ends before would leave both to the process's exit.
    ASSERT_TRUE(runtime::runUntil([] { return !uploaderStillThere(); }));
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls.at(0).request, request.SerializeAsString());
    // Its process object holds the session until the uploader is reaped: a test that ends before
    // leaves both to whatever runs next, and run alone leaks them.
    ASSERT_TRUE(runtime::runUntil([] { return !uploaderStillThere(); }));
}

TEST_F(ProcessBackgroundTransferServiceTest, TasksAreTheLockedFilesOfTheSessionFolder) {
    std::ofstream(folder() / "HELD.bin") << "x";
    std::ofstream(folder() / "IDLE.bin") << "x";
    const auto held = StagingFileLock::acquire(folder() / "HELD.bin");
    ASSERT_TRUE(held.has_value());
    const auto delegate = std::make_shared<EndedTasks>();

    const auto descriptions =
        runtime::runToCompletion(session(service_, delegate)->taskDescriptions());

    EXPECT_EQ(descriptions, std::vector<std::optional<std::string>>{"HELD.bin"});
}

TEST_F(ProcessBackgroundTransferServiceTest, ATaskWhoseUploaderCannotTakeItsFileEndsAtOnce) {
    struct Case {
        const char* name;
        fs::path program;
    };
    const Case cases[] = {
        {"missing program", root() / "no-such-uploader"},
        {"missing file", QUORLA_UPLOADER_PROGRAM},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ProcessBackgroundTransferService service(row.program, root());
        const auto delegate = std::make_shared<EndedTasks>();
        const auto uploads = session(service, delegate);

        uploads->startUploadTask({.url = peer_->host(), .timeoutSeconds = 70, .headers = {}},
                                 folder() / "GONE.bin", "GONE.bin");
        EXPECT_EQ(runtime::runToCompletion(uploads->taskDescriptions()),
                  std::vector<std::optional<std::string>>{"GONE.bin"});

        ASSERT_TRUE(runtime::runUntil([&] { return !delegate->ended.empty(); }));
        EXPECT_EQ(delegate->ended, std::vector<std::optional<std::string>>{"GONE.bin"});
        EXPECT_TRUE(peer_->takeCalls().empty());
    }
}

}  // namespace
}  // namespace quorla::rpc
