/*
 * Drives DynamicFontRuntime through downloading, registering at start and cancelling, and checks
 * both its answers and what is left on disk. The fixture gives each test a fresh container folder,
 * a font server and a downloader pointed at that server; runtimes built from it share the folder
 * but are separate objects. A download fills a temporary folder first and ends as a folder named
 * after the family, so the tests list the directory to tell finished, failed and abandoned work
 * apart. DejaVu fonts are served and installed under the families' file names, which is why the
 * expected PostScript names are DejaVu ones.
 */
#include "UIKitText/Fonts/DynamicFontRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/AppGroupContainer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UIKitText/Fonts/DynamicFontHTTPDownloader.h"
#include "UIKitText/RegisteredFontFaces.h"
#include "UIKitText/testing/FakeConnectivity.h"
#include "UIKitText/testing/FontDownloadOutcome.h"
#include "UIKitText/testing/FontServer.h"
#include "UIKitText/testing/FontTestFolder.h"
#include "UIKitText/testing/HeldFontDownloader.h"
#include "UIKitText/testing/RebasingFontDownloader.h"

namespace quorla::uikit_text {
namespace {

// Serves both as a response body and as a file on disk, wherever bytes that cannot be parsed as a
// font are needed.
const std::string kNotAFont = "<!DOCTYPE html><html><body>Maintenance</body></html>";

class DynamicFontRuntimeTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so offloaded work is finished
    // while the runtime, the downloader and the server still exist.
    ~DynamicFontRuntimeTest() override { runtime::finishOffloadedWork(); }

    const std::filesystem::path& container() const { return container_; }

    // Each call gives a new runtime on the same container and downloader, so a test can act as a
    // second start over the files already there. Passing another registerFont replaces only the
    // registration step.
    DynamicFontRuntime makeRuntime(
        RegisterFontFile registerFont = DynamicFontRuntime::defaultRegisterFont()) const {
        return {container(), downloader_, std::move(registerFont)};
    }

    // Copies fonts of this machine into the family's folder, as an earlier download left them.
    void install(const std::string& fontID,
                 const std::map<std::string, std::filesystem::path>& files) const {
        const auto folder = runtime_.directory() / fontID;
        std::filesystem::create_directories(folder);
        for (const auto& [fileName, source] : files) {
            // Without copy options copy_file fails when the target exists, so a test can install a
            // given file of a family only once.
            std::filesystem::copy_file(source, folder / fileName);
        }
    }

    void writeFile(const std::filesystem::path& file, const std::string& bytes) const {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the caller goes on. Binary mode keeps them unchanged.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The two files hold different faces, regular and bold, so the PostScript name returned for a
    // weight tells which file answered.
    void serveKiwiMaru() {
        server_.serveFile("KiwiMaru-Regular.ttf", kDejaVuSansFile);
        server_.serveFile("KiwiMaru-Medium.ttf", kDejaVuSansBoldFile);
    }

    QCoro::Task<void> download(DynamicFontRuntime& runtime, std::string fontID,
                               runtime::CancellationToken cancellation = {}) {
        // Reports of all downloads started here pile up in reports_, so a test that looks at a
        // later download clears it first. The callback holds this, so the task must end before the
        // fixture does.
        return runtime.download(
            std::move(fontID),
            [this](const DynamicFontDownloadProgress& progress) { reports_.push_back(progress); },
            std::move(cancellation));
    }

    // The order of these members matters: downloader_ is built from connectivity_ and the address
    // of server_, and makeRuntime() reads container_ and downloader_ when runtime_ is initialized.
    // Moving runtime_ up would have it read members that are not yet constructed.
    std::filesystem::path container_ = freshFontTestFolder();
    FontServer server_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>();
    std::shared_ptr<RebasingFontDownloader> downloader_ = std::make_shared<RebasingFontDownloader>(
        std::make_shared<DynamicFontHTTPDownloader>(connectivity_), server_.baseURL());
    DynamicFontRuntime runtime_ = makeRuntime();
    std::vector<DynamicFontDownloadProgress> reports_;
};

TEST_F(DynamicFontRuntimeTest, TheBundleMustNameAUsableAppGroup) {
    // In turn: no entry, an empty string, only whitespace, a build variable left unexpanded, a
    // number instead of a string, and a path that would leave the containers' root.
    const std::vector<std::optional<runtime::BundleInfo::Value>> unusable = {
        std::nullopt,       std::string(),
        std::string(" \n"), std::string("$(QUORLA_APP_GROUP)"),
        std::int64_t{7},    std::string("../outside"),
    };
    for (const auto& value : unusable) {
        runtime::BundleInfo bundle;
        // The nullopt row leaves the key out of the bundle altogether, which is a different case
        // from an empty value.
        if (value) {
            bundle.values.emplace(runtime::kAppGroupInfoKey, *value);
        }
        try {
            DynamicFontRuntime unused(bundle, downloader_);
            // Reached only if the constructor accepted the value. The failure is recorded without
            // ending the test, so the remaining values are still tried.
            ADD_FAILURE() << "constructed";
        } catch (const DynamicFontError& error) {
            EXPECT_EQ(error, DynamicFontError(DynamicFontError::Case::appGroupUnavailable));
        }
    }
    runtime::BundleInfo bundle;
    bundle.values.emplace(runtime::kAppGroupInfoKey, std::string("quorla.fonts-test"));
    const DynamicFontRuntime fromBundle(bundle, downloader_);
    EXPECT_EQ(fromBundle.directory(),
              *runtime::appGroupContainer(runtime::appGroupContainersRoot(), "quorla.fonts-test") /
                  "Library/Application Support/DynamicFonts");
    EXPECT_EQ(runtime_.directory(), container() / "Library/Application Support/DynamicFonts");
    // Building a runtime only works out the path. The folder must not appear before there is
    // something to put in it.
    EXPECT_FALSE(std::filesystem::exists(runtime_.directory()));
}

TEST_F(DynamicFontRuntimeTest, ADownloadedFamilyAnswersEveryWeightWithARegisteredFace) {
    serveKiwiMaru();
    server_.serveFile("Sora-Variable.ttf", kDejaVuSerifFile);
    EXPECT_EQ(outcomeOf(download(runtime_, "KiwiMaru")),
              FontDownloadOutcome(FontDownloadSucceeded{}));
    EXPECT_EQ(outcomeOf(download(runtime_, "Sora")), FontDownloadOutcome(FontDownloadSucceeded{}));

    EXPECT_EQ(runtime_.downloadedFontIDs(), (std::set<std::string>{"KiwiMaru", "Sora"}));
    struct Row {
        const char* fontID;
        int weight;
        std::optional<std::string> name;
    };
    // Weights without a face of their own get another one of the family: 100 and 450 give the
    // regular file, 700 the medium file, which holds DejaVu Sans Bold. The single variable file of
    // Sora answers 100 as well as 900. A family that was not downloaded gives no name, and neither
    // does an ID in different case.
    const Row rows[] = {
        {"KiwiMaru", 400, "DejaVuSans"},      {"KiwiMaru", 450, "DejaVuSans"},
        {"KiwiMaru", 700, "DejaVuSans-Bold"}, {"KiwiMaru", 100, "DejaVuSans"},
        {"Sora", 100, "DejaVuSerif"},         {"Sora", 900, "DejaVuSerif"},
        {"ZenKurenaido", 400, std::nullopt},  {"kiwimaru", 400, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(runtime_.postScriptName(row.fontID, row.weight), row.name)
            << row.fontID << " " << row.weight;
    }
    // The process-wide table describes the face by what the font file itself says, so family and
    // weight are those of DejaVu Sans Bold and not KiwiMaru and medium.
    EXPECT_EQ(RegisteredFontFaces::process().find("DejaVuSans-Bold"),
              (RegisteredFontFace{.family = "DejaVu Sans", .weight = 700}));
    // Exactly the two families are listed, so no temporary download folder remains after success.
    EXPECT_EQ(entryNames(runtime_.directory()), (std::set<std::string>{"KiwiMaru", "Sora"}));
    EXPECT_EQ(entryNames(runtime_.directory() / "KiwiMaru"),
              (std::set<std::string>{"KiwiMaru-Medium.ttf", "KiwiMaru-Regular.ttf"}));
    EXPECT_EQ(fileBytes(runtime_.directory() / "KiwiMaru" / "KiwiMaru-Medium.ttf"),
              fileBytes(kDejaVuSansBoldFile));

    // A registered family is not downloaded again.
    const auto requests = server_.http().requests().size();
    // The two downloads above have filled reports_. Emptying it lets the last check show that the
    // repeated download reports no progress either.
    reports_.clear();
    EXPECT_EQ(outcomeOf(download(runtime_, "KiwiMaru")),
              FontDownloadOutcome(FontDownloadSucceeded{}));
    EXPECT_EQ(server_.http().requests().size(), requests);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(DynamicFontRuntimeTest, ProgressStartsEachFileAndEndsWithTheWholeFamily) {
    serveKiwiMaru();
    ASSERT_EQ(outcomeOf(download(runtime_, "KiwiMaru")),
              FontDownloadOutcome(FontDownloadSucceeded{}));
    const auto regularSize = static_cast<std::int64_t>(fileBytes(kDejaVuSansFile).size());
    const auto boldSize = static_cast<std::int64_t>(fileBytes(kDejaVuSansBoldFile).size());
    // The report that opens a file: no bytes yet and the size still unknown. With completed equal
    // to totalFiles it is also the closing report, as no further file follows.
    const auto fileStart = [](int completed) {
        return DynamicFontDownloadProgress{.fontID = "KiwiMaru",
                                           .completedFiles = completed,
                                           .totalFiles = 2,
                                           .fileReceivedBytes = 0,
                                           .fileExpectedBytes = std::nullopt};
    };
    // Two files give at least five reports: start and full size of the first, start and full size
    // of the second, and the closing one. Partial reports may come in between, so the count is a
    // lower bound. It also makes the steps back from the end below valid.
    ASSERT_GE(reports_.size(), 5U);
    EXPECT_EQ(reports_.front(), fileStart(0));
    EXPECT_EQ(reports_.back(), fileStart(2));
    const auto secondStart = std::find(reports_.begin(), reports_.end(), fileStart(1));
    ASSERT_NE(secondStart, reports_.end());
    // The report just before the second file starts must show the first one complete, with
    // received and expected bytes equal, while completedFiles is still 0.
    EXPECT_EQ(*std::prev(secondStart),
              (DynamicFontDownloadProgress{.fontID = "KiwiMaru",
                                           .completedFiles = 0,
                                           .totalFiles = 2,
                                           .fileReceivedBytes = regularSize,
                                           .fileExpectedBytes = regularSize}));
    // The last but one report is the second file at full size; completedFiles goes from 1 to 2
    // only in the closing report.
    EXPECT_EQ(*std::prev(reports_.end(), 2),
              (DynamicFontDownloadProgress{.fontID = "KiwiMaru",
                                           .completedFiles = 1,
                                           .totalFiles = 2,
                                           .fileReceivedBytes = boldSize,
                                           .fileExpectedBytes = boldSize}));
}

TEST_F(DynamicFontRuntimeTest, AFailedDownloadLeavesNothingOfTheFamily) {
    struct Row {
        const char* name;
        rpc::StubHttpResponse medium;
        RegisterFontFile registerFont;
        DynamicFontError error;
    };
    // The regular file is served correctly in each row and the trouble comes afterwards: from the
    // content of the medium file, from its status, or from registering. So there is already a good
    // file to clean up when the download fails.
    const Row rows[] = {
        {"an HTML page with 200",
         {.status = 200, .headers = {{"content-type", "text/html"}}, .body = kNotAFont},
         DynamicFontRuntime::defaultRegisterFont(),
         DynamicFontError(DynamicFontError::Case::invalidFont)},
        {"the second file missing",
         {.status = 404, .headers = {}, .body = kNotAFont},
         DynamicFontRuntime::defaultRegisterFont(),
         DynamicFontError::httpStatus(404)},
        {"a file refused by the registration",
         {.status = 200, .headers = {}, .body = fileBytes(kDejaVuSansBoldFile)},
         [](const std::filesystem::path&, const FontFileFace&) {
             // Both files are valid fonts in this row, so the download gets as far as registration
             // and the error thrown here must come out as the outcome.
             throw DynamicFontError(DynamicFontError::Case::registrationFailed);
         },
         DynamicFontError(DynamicFontError::Case::registrationFailed)},
    };
    server_.serveFile("KiwiMaru-Regular.ttf", kDejaVuSansFile);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server_.serve("KiwiMaru-Medium.ttf", row.medium);
        // A new runtime for each row takes that row's registration, but the folder is the same, so
        // remains of one row would also show up in the next.
        DynamicFontRuntime runtime = makeRuntime(row.registerFont);
        EXPECT_EQ(outcomeOf(download(runtime, "KiwiMaru")), FontDownloadOutcome(row.error));
        // The temporary folder would be listed here too, so an empty set means that both it and
        // the family's folder are gone.
        EXPECT_EQ(entryNames(runtime.directory()), std::set<std::string>{});
        EXPECT_TRUE(runtime.downloadedFontIDs().empty());
        EXPECT_EQ(runtime.postScriptName("KiwiMaru", 400), std::nullopt);
    }
    // The rows above have made requests, so the unknown ID is checked against the count so far: it
    // must be turned down without asking the server.
    const auto requests = server_.http().requests().size();
    EXPECT_EQ(outcomeOf(download(runtime_, "kiwimaru")),
              FontDownloadOutcome(DynamicFontError(DynamicFontError::Case::unknownFont)));
    EXPECT_EQ(server_.http().requests().size(), requests);
}

TEST_F(DynamicFontRuntimeTest, CancellingBetweenFilesRemovesTheTemporaryFolder) {
    serveKiwiMaru();
    runtime::CancellationSource cancellation;
    auto task = runtime_.download(
        "KiwiMaru",
        [&cancellation](const DynamicFontDownloadProgress& progress) {
            // This is the report that opens the second file: one file complete, none of the next
            // received. Cancelling from inside the callback hits the gap between two transfers.
            if (progress.completedFiles == 1 && progress.fileReceivedBytes == 0) {
                cancellation.cancel();
            }
        },
        cancellation.token());
    EXPECT_EQ(outcomeOf(std::move(task)), FontDownloadOutcome(FontDownloadCancellationError{}));
    // Only the regular file was requested, so the cancellation is noticed before the second
    // request goes out.
    EXPECT_EQ(server_.http().requests().size(), 1U);
    EXPECT_EQ(entryNames(runtime_.directory()), std::set<std::string>{});
}

TEST_F(DynamicFontRuntimeTest, CancellingDuringAFileEndsAsCancelled) {
    // The hanging response keeps the first file in transfer, so the cancellation below meets a
    // request under way.
    server_.serve("KiwiMaru-Regular.ttf", {.status = 200, .headers = {}, .body = {}, .hang = true});
    runtime::CancellationSource cancellation;
    auto task = download(runtime_, "KiwiMaru", cancellation.token());
    // The request has to reach the server before cancelling, or the test would cover a
    // cancellation ahead of the transfer instead.
    ASSERT_TRUE(runtime::runUntil([this] { return !server_.http().requests().empty(); }));
    cancellation.cancel();
    // A transfer that is cut off ends with the runtime's own cancelled error, whereas cancelling
    // between files gives FontDownloadCancellationError. Callers have to handle both.
    EXPECT_EQ(outcomeOf(std::move(task)),
              FontDownloadOutcome(DynamicFontError(DynamicFontError::Case::cancelled)));
    EXPECT_EQ(entryNames(runtime_.directory()), std::set<std::string>{});
}

TEST_F(DynamicFontRuntimeTest, AtStartOnlyCompleteFamiliesAreRegisteredAndAgainInASecondRuntime) {
    install("KiwiMaru", {{"KiwiMaru-Regular.ttf", kDejaVuSansFile},
                         {"KiwiMaru-Medium.ttf", kDejaVuSansBoldFile}});
    // The family also needs its Bold file, served further down. Being incomplete, it is skipped
    // without being listed as a failure.
    install("ZenKakuGothicNew", {{"ZenKakuGothicNew-Regular.ttf", kDejaVuSansFile}});
    // A file that does not belong to the family does not stop it from counting as complete.
    install("Sora", {{"Sora-Variable.ttf", kDejaVuSerifFile}, {"Notes.txt", kDejaVuSansFile}});

    EXPECT_EQ(runtime_.registerDownloadedFonts(), std::vector<DynamicFontRegistrationFailure>{});
    EXPECT_EQ(runtime_.downloadedFontIDs(), (std::set<std::string>{"KiwiMaru", "Sora"}));
    EXPECT_EQ(runtime_.postScriptName("KiwiMaru", 700), "DejaVuSans-Bold");
    EXPECT_EQ(runtime_.postScriptName("ZenKakuGothicNew", 400), std::nullopt);

    // The faces are already registered in this process by runtime_. A second runtime must take
    // that as success and still list the families as its own.
    DynamicFontRuntime again = makeRuntime();
    EXPECT_EQ(again.registerDownloadedFonts(), std::vector<DynamicFontRegistrationFailure>{});
    EXPECT_EQ(again.downloadedFontIDs(), (std::set<std::string>{"KiwiMaru", "Sora"}));

    // Downloading the partly present family replaces its folder.
    server_.serveFile("ZenKakuGothicNew-Regular.ttf", kDejaVuSerifFile);
    server_.serveFile("ZenKakuGothicNew-Bold.ttf", kDejaVuSansBoldFile);
    EXPECT_EQ(outcomeOf(download(runtime_, "ZenKakuGothicNew")),
              FontDownloadOutcome(FontDownloadSucceeded{}));
    // The installed regular file was DejaVu Sans and the served one is DejaVu Serif, so both the
    // bytes and the name show that the old file was replaced rather than kept.
    EXPECT_EQ(fileBytes(runtime_.directory() / "ZenKakuGothicNew" / "ZenKakuGothicNew-Regular.ttf"),
              fileBytes(kDejaVuSerifFile));
    EXPECT_EQ(runtime_.postScriptName("ZenKakuGothicNew", 400), "DejaVuSerif");
}

// The executables share the folder: what a crashed download left goes at the next start, what a
// running download (of this or another process) is filling stays.
TEST_F(DynamicFontRuntimeTest, AtStartTheFoldersOfAbandonedDownloadsAreRemovedButNotARunningOne) {
    // One abandoned folder holds a file and the other is empty; both have to go.
    writeFile(runtime_.directory() / ".download-0A1B" / "KiwiMaru-Regular.ttf", kNotAFont);
    std::filesystem::create_directories(runtime_.directory() / ".download-EMPTY");
    install("KiwiMaru", {{"KiwiMaru-Regular.ttf", kDejaVuSansFile},
                         {"KiwiMaru-Medium.ttf", kDejaVuSansBoldFile}});
    // The held downloader keeps the Sora download unfinished until complete() is called, so its
    // temporary folder exists while the other runtime starts.
    const auto held = std::make_shared<HeldFontDownloader>();
    DynamicFontRuntime downloading(container(), held);
    QCoro::Task<void> running = downloading.download("Sora", {}, {});
    ASSERT_TRUE(runtime::runUntil([&] { return held->held() == 1; }));
    std::set<std::string> before = entryNames(runtime_.directory());
    // Two abandoned folders, KiwiMaru and the temporary folder of the running download. The name
    // of the last is not known beforehand, so it is found by taking away the other three.
    ASSERT_EQ(before.size(), 4U);
    before.erase(".download-0A1B");
    before.erase(".download-EMPTY");
    before.erase("KiwiMaru");
    const std::string runningFolder = *before.begin();

    // The running download belongs to another runtime object, yet its folder must survive this
    // call.
    EXPECT_EQ(runtime_.registerDownloadedFonts(), std::vector<DynamicFontRegistrationFailure>{});

    EXPECT_EQ(entryNames(runtime_.directory()), (std::set<std::string>{runningFolder, "KiwiMaru"}));
    EXPECT_EQ(runtime_.downloadedFontIDs(), std::set<std::string>{"KiwiMaru"});
    // Finishing now shows that the folder was still usable: it turns into the Sora folder and the
    // temporary name disappears.
    held->complete(kDejaVuSerifFile);
    EXPECT_EQ(outcomeOf(std::move(running)), FontDownloadOutcome(FontDownloadSucceeded{}));
    EXPECT_EQ(entryNames(runtime_.directory()), (std::set<std::string>{"KiwiMaru", "Sora"}));
}

TEST_F(DynamicFontRuntimeTest, ADamagedFamilyAtStartIsReportedAndTheOthersAreRegistered) {
    install("GenJyuuGothic", {{"GenJyuuGothic-Normal.ttf", kDejaVuSansFile}});
    // Both expected file names are present, so the family counts as complete and fails on its
    // content. That is why it is reported, unlike a family with a file missing.
    writeFile(runtime_.directory() / "GenJyuuGothic" / "GenJyuuGothic-Bold.ttf", kNotAFont);
    install("KiwiMaru", {{"KiwiMaru-Regular.ttf", kDejaVuSansFile},
                         {"KiwiMaru-Medium.ttf", kDejaVuSansBoldFile}});
    install("Sora", {{"Sora-Variable.ttf", kDejaVuSerifFile}});

    EXPECT_EQ(runtime_.registerDownloadedFonts(),
              (std::vector<DynamicFontRegistrationFailure>{
                  {"GenJyuuGothic", DynamicFontError(DynamicFontError::Case::invalidFont)}}));
    EXPECT_EQ(runtime_.downloadedFontIDs(), (std::set<std::string>{"KiwiMaru", "Sora"}));
    // The Normal file is a valid font, but one bad file makes the whole family unavailable. Its
    // folder stays on disk.
    EXPECT_EQ(runtime_.postScriptName("GenJyuuGothic", 400), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(runtime_.directory() / "GenJyuuGothic"));
}

}  // namespace
}  // namespace quorla::uikit_text
