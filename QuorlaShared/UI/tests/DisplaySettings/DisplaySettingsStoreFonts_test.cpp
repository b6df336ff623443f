/*
 * Drives font selection in a settings store over a real font runtime, with a downloader that holds
 * each request until the test reports progress, completes it or fails it. A selection is a
 * coroutine: a test starts it, runs the event loop until the download is held, steps in, and then
 * runs it to its end. Registering a family and choosing it are separate results: the first shows
 * in the font revision, the second in the selected id and the stored setting. Connecting registers
 * what is already on disk, so files are installed before the store is connected.
 */
#include "UI/DisplaySettings/DisplaySettingsStore.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/DisplaySettings/FontSelectionError.h"
#include "UI/testing/DisplaySettingsFixture.h"
#include "UIKitText/Fonts/DynamicFontRuntime.h"
#include "UIKitText/testing/FontServer.h"
#include "UIKitText/testing/FontTestFolder.h"
#include "UIKitText/testing/HeldFontDownloader.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;
using uikit_text::DynamicFontError;
using uikit_text::FontFaceSelection;
using uikit_text::kDejaVuSansFile;

// One Japanese family of one file, one of two files, and a Latin one.
constexpr const char* kKurenaido = "ZenKurenaido";
constexpr const char* kKiwiMaru = "KiwiMaru";
constexpr const char* kPatrickHand = "PatrickHand";

// How a selection ended.
enum class Ending { selected, unavailable, fontError, cancelled };

class DisplaySettingsStoreFontsTest : public ::testing::Test,
                                      protected testing::DisplaySettingsFixture {
protected:
    // Japanese is the default because it offers both Japanese families; a test that needs another
    // language sets it before making its store.
    DisplaySettingsStoreFontsTest() { languages = {"ja-JP"}; }

    ~DisplaySettingsStoreFontsTest() override {
        // The store goes first, while the runtime and downloader still exist, and the loop is then
        // drained so that work it had queued does not run after the fixture is gone.
        store.reset();
        runtime::runUntilIdle();
    }

    // The store, connected to a runtime over an empty container unless told otherwise.
    void makeConnectedStore(bool connect = true) {
        store = makeStore();
        if (connect) {
            store->connectFonts(fontRuntime);
        }
    }

    // Copies this machine's fonts into a family's folder, as an earlier download left them.
    void install(const std::string& fontID, const std::vector<std::string>& fileNames) const {
        // The runtime looks for a family in a folder named by its id. Each file is a copy of the
        // same font under another name, and copying onto an existing file throws, so a family is
        // installed once per test.
        const auto folder = fontRuntime->directory() / fontID;
        std::filesystem::create_directories(folder);
        for (const std::string& fileName : fileNames) {
            std::filesystem::copy_file(kDejaVuSansFile, folder / fileName);
        }
    }

    // Takes the task by value, so one already started has to be moved in. A plain return counts as
    // selected even if nothing was chosen, which is why tests also check the selected id. Other
    // exceptions pass through and fail the test.
    static Ending endingOf(QCoro::Task<void> task) {
        try {
            runtime::runToCompletion(std::move(task));
            return Ending::selected;
        } catch (const FontSelectionError&) {
            return Ending::unavailable;
        } catch (const DynamicFontError&) {
            return Ending::fontError;
        } catch (const runtime::CancellationError&) {
            return Ending::cancelled;
        }
    }

    [[nodiscard]] std::optional<std::string> storedFont() const {
        // Reads the settings directly, so it shows what was saved and not what the store holds in
        // memory.
        return settings->string(DisplaySettingsKeys::font);
    }

    // Declared before the runtime, whose initialiser uses it.
    std::shared_ptr<uikit_text::HeldFontDownloader> downloader =
        std::make_shared<uikit_text::HeldFontDownloader>();
    std::shared_ptr<uikit_text::DynamicFontRuntime> fontRuntime =
        std::make_shared<uikit_text::DynamicFontRuntime>(uikit_text::freshFontTestFolder(),
                                                         downloader);
    std::unique_ptr<DisplaySettingsStore> store;
};

TEST_F(DisplaySettingsStoreFontsTest, AFamilyTheLocaleDoesNotOfferOrNoRuntimeIsUnavailable) {
    languages = {"en-US"};
    makeConnectedStore();
    EXPECT_EQ(endingOf(store->selectFont(kKurenaido)), Ending::unavailable);
    EXPECT_EQ(endingOf(store->selectFont("NoSuchFamily")), Ending::unavailable);

    languages = {"ja-JP"};
    // Japanese offers this family, so only the missing runtime can explain the refusal.
    const auto unconnected = makeStore();
    EXPECT_EQ(endingOf(unconnected->selectFont(kKurenaido)), Ending::unavailable);

    // Refusals come before any side effect: nothing is written and no download starts.
    EXPECT_EQ(settings->allWrites(), 0U);
    EXPECT_EQ(downloader->calls(), 0);
    EXPECT_EQ(store->downloadingFontID(), std::nullopt);
}

TEST_F(DisplaySettingsStoreFontsTest, ARegisteredFamilyIsSelectedAtOnceAndNoneRemovesTheKey) {
    // Both files of the family are there, so connecting registers it and the selection needs no
    // download.
    install(kKiwiMaru, {"KiwiMaru-Regular.ttf", "KiwiMaru-Medium.ttf"});
    makeConnectedStore();
    QSignalSpy downloading(store.get(), &DisplaySettingsStore::downloadingFontIDChanged);
    QSignalSpy selected(store.get(), &DisplaySettingsStore::selectedFontIDChanged);

    EXPECT_EQ(endingOf(store->selectFont(kKiwiMaru)), Ending::selected);
    EXPECT_EQ(store->selectedFontID(), kKiwiMaru);
    EXPECT_EQ(storedFont(), kKiwiMaru);
    const auto face = store->resolvedFontFace(AppLocale::ja);
    ASSERT_TRUE(face.has_value());
    // Two static files give two weights, so the face is not a variable one.
    EXPECT_EQ(face->namesByWeight().size(), 2U);
    EXPECT_FALSE(face->isVariable());

    // Selecting no font is a valid choice that removes the key instead of storing an empty value.
    EXPECT_EQ(endingOf(store->selectFont(std::nullopt)), Ending::selected);
    EXPECT_EQ(store->selectedFontID(), std::nullopt);
    EXPECT_FALSE(settings->values.contains(std::string(DisplaySettingsKeys::font)));
    EXPECT_EQ(store->resolvedFontFace(AppLocale::ja), std::nullopt);
    EXPECT_EQ(downloading.count(), 0);
    // One change for choosing the family and one for clearing it.
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(downloader->calls(), 0);
}

TEST_F(DisplaySettingsStoreFontsTest, AFamilyWithAFileMissingGivesNoFace) {
    // The family consists of two files; with one missing it counts as not installed, and
    // connecting registers no part of it.
    install(kKiwiMaru, {"KiwiMaru-Regular.ttf"});
    makeConnectedStore();

    EXPECT_EQ(store->fontFace(kKiwiMaru), std::nullopt);
    EXPECT_EQ(store->fontFace(std::nullopt), std::nullopt);
    EXPECT_EQ(store->fontFace("NoSuchFamily"), std::nullopt);
}

TEST_F(DisplaySettingsStoreFontsTest, ADownloadReportsProgressAndASecondSelectionLeavesItAlone) {
    makeConnectedStore();
    // Kept as a starting value, so the check at the end measures only what this download adds.
    const int revision = store->fontRevision();

    QCoro::Task<void> first = store->selectFont(kKurenaido);
    // Starting the selection does not mean that the request has reached the downloader, so the
    // loop runs until one is held.
    ASSERT_TRUE(runtime::runUntil([this] { return downloader->held() == 1; }));
    EXPECT_EQ(store->downloadingFontID(), kKurenaido);
    EXPECT_EQ(store->fontDownloadProgress(), std::nullopt);

    downloader->report(10, 100);
    EXPECT_EQ(store->fontDownloadProgress(), std::nullopt) << "reaches the store a turn later";
    ASSERT_TRUE(runtime::runUntil([this] { return store->fontDownloadProgress().has_value(); }));
    EXPECT_EQ(store->fontDownloadProgress()->fontID, kKurenaido);
    EXPECT_EQ(store->fontDownloadProgress()->fileReceivedBytes, 10);

    // This family is not installed either, so choosing it would need a second download. While the
    // first is running the call simply returns: the downloader still has one call and nothing is
    // selected.
    EXPECT_EQ(endingOf(store->selectFont(kKiwiMaru)), Ending::selected);
    EXPECT_EQ(downloader->calls(), 1);
    EXPECT_EQ(store->downloadingFontID(), kKurenaido);
    EXPECT_EQ(store->selectedFontID(), std::nullopt);

    // Completing only hands over the file; registering and choosing the family are checked once
    // the task has run to its end.
    downloader->complete(kDejaVuSansFile);
    EXPECT_EQ(endingOf(std::move(first)), Ending::selected);
    EXPECT_EQ(store->selectedFontID(), kKurenaido);
    EXPECT_EQ(storedFont(), kKurenaido);
    EXPECT_EQ(store->downloadingFontID(), std::nullopt);
    EXPECT_EQ(store->fontDownloadProgress(), std::nullopt);
    EXPECT_EQ(store->fontRevision(), revision + 1);
    EXPECT_TRUE(store->resolvedFontFace(AppLocale::ja).has_value());
}

TEST_F(DisplaySettingsStoreFontsTest, AReportThatArrivesAfterTheDownloadEndedIsDropped) {
    makeConnectedStore();
    QCoro::Task<void> selection = store->selectFont(kKurenaido);
    ASSERT_TRUE(runtime::runUntil([this] { return downloader->held() == 1; }));

    // Report and completion come in the same turn, so the report's queued delivery can arrive
    // after the download has ended.
    downloader->report(10, 100);
    downloader->complete(kDejaVuSansFile);
    EXPECT_EQ(endingOf(std::move(selection)), Ending::selected);
    // Lets the late report arrive before the check; otherwise the progress could be empty merely
    // because the report was still on its way.
    runtime::runUntilIdle();

    EXPECT_EQ(store->fontDownloadProgress(), std::nullopt);
}

TEST_F(DisplaySettingsStoreFontsTest, AFailedDownloadKeepsTheChoiceAndPassesTheErrorOn) {
    install(kKiwiMaru, {"KiwiMaru-Regular.ttf", "KiwiMaru-Medium.ttf"});
    makeConnectedStore();
    // An earlier choice gives the failed download something to leave in place.
    ASSERT_EQ(endingOf(store->selectFont(kKiwiMaru)), Ending::selected);
    // Read after connecting, which already raised the revision for the installed family.
    const int revision = store->fontRevision();

    QCoro::Task<void> selection = store->selectFont(kKurenaido);
    ASSERT_TRUE(runtime::runUntil([this] { return downloader->held() == 1; }));
    downloader->fail(DynamicFontError(DynamicFontError::Case::offline));

    EXPECT_EQ(endingOf(std::move(selection)), Ending::fontError);
    EXPECT_EQ(store->selectedFontID(), kKiwiMaru);
    EXPECT_EQ(store->downloadingFontID(), std::nullopt);
    EXPECT_EQ(store->fontRevision(), revision);
}

TEST_F(DisplaySettingsStoreFontsTest, ADownloadThatEndsAfterTheLanguageDroppedItSelectsNothing) {
    makeConnectedStore();
    QCoro::Task<void> selection = store->selectFont(kKurenaido);
    ASSERT_TRUE(runtime::runUntil([this] { return downloader->held() == 1; }));
    const int revision = store->fontRevision();

    // Korean does not offer the family, so the download now ends in a language that cannot use it.
    // The offer has to be checked again at the end and not only when the selection starts.
    store->setLocalePreference(DisplayLocalePreference::app(AppLocale::ko));
    downloader->complete(kDejaVuSansFile);

    // Means only that no error was thrown; the selected id below stays empty.
    EXPECT_EQ(endingOf(std::move(selection)), Ending::selected);
    EXPECT_EQ(store->fontRevision(), revision + 1);
    EXPECT_EQ(store->selectedFontID(), std::nullopt);
    EXPECT_TRUE(store->fontFace(kKurenaido).has_value()) << "registered all the same";
}

TEST_F(DisplaySettingsStoreFontsTest, ALanguageWithoutTheFamilyDropsItForGood) {
    install(kKiwiMaru, {"KiwiMaru-Regular.ttf", "KiwiMaru-Medium.ttf"});
    makeConnectedStore();
    store->setLocalePreference(DisplayLocalePreference::app(AppLocale::ja));
    ASSERT_EQ(endingOf(store->selectFont(kKiwiMaru)), Ending::selected);

    // Leaving Japanese clears the stored value as well as the one in memory, so switching back
    // further down finds nothing to restore.
    store->setLocalePreference(DisplayLocalePreference::app(AppLocale::ko));
    EXPECT_EQ(store->selectedFontID(), std::nullopt);
    EXPECT_EQ(storedFont(), std::nullopt);

    store->setLocalePreference(DisplayLocalePreference::app(AppLocale::ja));
    EXPECT_EQ(store->selectedFontID(), std::nullopt);
    EXPECT_EQ(store->resolvedFontFace(AppLocale::ja), std::nullopt);
}

TEST_F(DisplaySettingsStoreFontsTest, ConstructionDropsAStoredFamilyTheLocaleDoesNotOffer) {
    // Put straight into the settings before the store exists, as if saved under another language;
    // the Latin family is not offered for ja-JP. The store is left unconnected, so dropping it
    // needs no runtime.
    settings->values.insert_or_assign(std::string(DisplaySettingsKeys::font), kPatrickHand);
    makeConnectedStore(false);

    EXPECT_EQ(store->selectedFontID(), std::nullopt);
    EXPECT_EQ(storedFont(), std::nullopt);
}

TEST_F(DisplaySettingsStoreFontsTest, TheOverrideWinsForEveryLocale) {
    install(kKiwiMaru, {"KiwiMaru-Regular.ttf", "KiwiMaru-Medium.ttf"});
    makeConnectedStore();
    ASSERT_EQ(endingOf(store->selectFont(kKiwiMaru)), Ending::selected);
    // No file or registration stands behind this name; the store hands the override back as given.
    const FontFaceSelection preview({{400, "Preview-Regular"}}, false);
    QSignalSpy changes(store.get(), &DisplaySettingsStore::presentationFontFaceOverrideChanged);

    store->setPresentationFontFaceOverride(preview);
    // Setting an equal override again must send no second change signal.
    store->setPresentationFontFaceOverride(preview);

    // Korean and English do not offer the selected family, yet they get the override as well, so
    // it is applied before the check of what a locale offers.
    for (const AppLocale locale : {AppLocale::ja, AppLocale::en, AppLocale::ko, AppLocale::ar}) {
        EXPECT_EQ(store->resolvedFontFace(locale), preview);
    }
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store->resolvedFontFace(AppLocale::en), preview);
    // Without the override the rule per locale applies again: Japanese gets the selected family
    // and English gets none.
    store->setPresentationFontFaceOverride(std::nullopt);
    EXPECT_EQ(store->resolvedFontFace(AppLocale::en), std::nullopt) << "en does not offer it";
    EXPECT_TRUE(store->resolvedFontFace(AppLocale::ja).has_value());
}

TEST_F(DisplaySettingsStoreFontsTest, ConnectingRegistersWhatIsInstalledAndSkipsWhatFails) {
    install(kKiwiMaru, {"KiwiMaru-Regular.ttf", "KiwiMaru-Medium.ttf"});
    const auto broken = fontRuntime->directory() / kKurenaido;
    std::filesystem::create_directories(broken);
    // The file has the right name but unreadable content, so it fails when it is registered, not
    // when it is looked for. The temporary stream closes at the end of this statement, so the text
    // is on disk before connecting.
    std::ofstream(broken / "ZenKurenaido-Regular.ttf") << "not a font";
    // Left unconnected so that the spy is in place before registration happens.
    makeConnectedStore(false);
    QSignalSpy revisions(store.get(), &DisplaySettingsStore::fontRevisionChanged);

    store->connectFonts(fontRuntime);

    // Two families have files on disk, but only the readable one registers, and the revision moves
    // by a single step.
    EXPECT_EQ(revisions.count(), 1);
    EXPECT_EQ(store->fontRevision(), 1);
    EXPECT_TRUE(store->fontFace(kKiwiMaru).has_value());
    EXPECT_EQ(store->fontFace(kKurenaido), std::nullopt);
}

}  // namespace
}  // namespace quorla::ui
