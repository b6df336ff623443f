/*
 * Stands between the extraction store and QML: store signals are relayed as the model's own, and
 * getters compute their values from the store, locale and theme at each read. User actions check
 * the allowance and then go to the store or open a picker. Picked files are prepared on a worker
 * and appended in the mode that was current when they were picked. Failures end as notices or as
 * calls to the owner's callbacks, and a finished phase asks for dismissal. Coroutines hold the
 * model weakly, so it may be destroyed while they wait.
 */
#include "UI/AIExtraction/AIExtractionScreenModel.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMetaEnum>
#include <QMimeData>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Text/UnicodeText.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/Support/SupportCatalog.h"
#include "Runtime/Clock.h"
#include "Runtime/Offload.h"
#include "UI/AIExtraction/AIExtractionImageIntake.h"
#include "UI/AIExtraction/AIExtractionImageProcessor.h"
#include "UI/AIExtraction/AIExtractionImageValues.h"
#include "UI/AIExtraction/AIExtractionScreenResults.h"
#include "UI/Identifiers/AIExtractionIdentifiers.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::ui {
namespace {

namespace screenTexts = l10n::AppShell::AiExtraction;
using app_composition::AIExtractionStore;
using app_logic::AIExtractionMode;

constexpr double kScreenNoticeMilliseconds = 4000;
constexpr double kScreenMinuteMilliseconds = 60000;
// What the image count and the overflow notice count against: the images one mode holds.
constexpr std::int64_t kScreenModeImageMaximum = 10;

QString screenText(const std::string& text) {
    return QString::fromStdString(text);
}

// A string_view need not end in a zero byte, so its length is passed along.
QString screenText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Connections use this model as their context, so they end with it even if the store lives on
// through its shared pointer. One store change often raises several signals here, because values
// such as the allowance depend on phase, mode, text and images together.
AIExtractionScreenModel::AIExtractionScreenModel(Arguments arguments, QObject* parent)
    : QObject(parent),
      store_(std::move(arguments.store)),
      notices_(arguments.notices),
      assigneeMembers_(std::move(arguments.assigneeMembers)),
      currentUserID_(std::move(arguments.currentUserID)),
      onInviteMembers_(std::move(arguments.onInviteMembers)),
      onLimit_(std::move(arguments.onLimit)),
      onAccountLinkRequired_(std::move(arguments.onAccountLinkRequired)),
      onClose_(std::move(arguments.onClose)),
      onCompleted_(std::move(arguments.onCompleted)),
      wallClock_(std::move(arguments.wallClock)) {
    AIExtractionStore* store = store_.get();
    connect(store, &AIExtractionStore::phaseChanged, this, [this] {
        Q_EMIT phaseChanged();
        Q_EMIT allowanceChanged();
        // Runs after the signals because it may call the owner and ask for dismissal; bindings
        // have heard of the new phase by then.
        followPhase();
    });
    connect(store, &AIExtractionStore::modeChanged, this, [this] {
        Q_EMIT modeChanged();
        // Images are read through the current mode, so switching it changes what images() returns
        // although no image list was touched.
        Q_EMIT imagesChanged();
        Q_EMIT allowanceChanged();
    });
    connect(store, &AIExtractionStore::textChanged, this, [this] {
        Q_EMIT textChanged();
        // Text decides whether extraction is possible, so the allowance values have to be read
        // again as well.
        Q_EMIT allowanceChanged();
    });
    for (const auto signal :
         {&AIExtractionStore::photoImagesChanged, &AIExtractionStore::fileImagesChanged}) {
        connect(store, signal, this, [this] {
            Q_EMIT imagesChanged();
            Q_EMIT allowanceChanged();
        });
    }
    connect(store, &AIExtractionStore::submittedImagesChanged, this,
            &AIExtractionScreenModel::submittedImagesChanged);
    connect(store, &AIExtractionStore::addsWithoutConfirmationChanged, this,
            &AIExtractionScreenModel::extractLabelChanged);
    connect(store, &AIExtractionStore::failureRevisionChanged, this,
            &AIExtractionScreenModel::handleFailure);
    connect(store, &AIExtractionStore::remainingChanged, this,
            &AIExtractionScreenModel::allowanceChanged);
    startMinuteTicks();
    // Receives the model itself, so it is made once the store, connections and ticks are in place.
    results_ = new AIExtractionScreenResults(*this);
}

AIExtractionScreenModel::~AIExtractionScreenModel() {
    // The tick loop has no end of its own, so it is cancelled here rather than left sleeping until
    // the next minute.
    if (minuteTicks_) {
        minuteTicks_->cancel();
    }
}

// Text and images are signalled although their contents stay the same: the counter and the image
// count are worded in the locale. A new getter that reads the locale needs its signal raised here
// too.
void AIExtractionScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT textsChanged();
    Q_EMIT textChanged();
    Q_EMIT imagesChanged();
    Q_EMIT textConfigurationChanged();
    Q_EMIT allowanceChanged();
    Q_EMIT extractLabelChanged();
}

void AIExtractionScreenModel::setTheme(const ThemeValue& theme) {
    if (theme == theme_) {
        return;
    }
    theme_ = theme;
    Q_EMIT themeChanged();
    // The input's configuration carries the theme's colours, so it has to be read again with them.
    Q_EMIT textConfigurationChanged();
}

// Hands QML the enumerator's own name, so renaming a phase in the store also changes the strings
// QML compares with.
QString AIExtractionScreenModel::phase() const {
    return QString::fromLatin1(QMetaEnum::fromType<AIExtractionStore::Phase>().valueToKey(
        static_cast<int>(store_->phase())));
}

QString AIExtractionScreenModel::mode() const {
    return screenText(domain::toRawValue(store_->mode()));
}

// A string that matches no mode is ignored and the current mode stays.
void AIExtractionScreenModel::setMode(const QString& mode) {
    if (const auto parsed = domain::fromRawValue<AIExtractionMode>(mode.toStdString())) {
        store_->setMode(*parsed);
    }
}

QString AIExtractionScreenModel::text() const {
    return screenText(store_->text());
}

// Limits the text before it reaches the store. The input's normalizeText uses the same function,
// so the field and the store cut at the same place.
void AIExtractionScreenModel::setText(const QString& text) {
    store_->setText(app_logic::AIExtractionLogic::limitedText(text.toStdString()));
}

void AIExtractionScreenModel::setTextFocused(bool focused) {
    if (focused == textFocused_) {
        return;
    }
    textFocused_ = focused;
    Q_EMIT textFocusedChanged();
}

// Shared by the presentation setters: the caller passes the flag to change, and one signal covers
// them all. Setting a flag to its present value is silent, which stops a two-way binding from
// echoing.
void AIExtractionScreenModel::setPresented(bool& field, bool presented) {
    if (field == presented) {
        return;
    }
    field = presented;
    Q_EMIT presentationChanged();
}

void AIExtractionScreenModel::setAlbumPresented(bool presented) {
    setPresented(albumPresented_, presented);
}

void AIExtractionScreenModel::setFilePresented(bool presented) {
    setPresented(filePresented_, presented);
}

void AIExtractionScreenModel::setAddPresented(bool presented) {
    setPresented(addPresented_, presented);
}

void AIExtractionScreenModel::setCameraPresented(bool presented) {
    setPresented(cameraPresented_, presented);
}

void AIExtractionScreenModel::setSourcePresented(bool presented) {
    setPresented(sourcePresented_, presented);
}

// A new selection starts loading at once, with the mode captured now because the user may switch
// while photos decode. An empty selection only clears the list, so the reset made by clearPhotosIf
// starts no further load.
void AIExtractionScreenModel::setPhotos(const QList<QUrl>& photos) {
    if (photos == photos_) {
        return;
    }
    photos_ = photos;
    Q_EMIT photosChanged();
    if (photos_.isEmpty()) {
        return;
    }
    runtime::spawn([model = QPointer(this), batch = photos_, mode = store_->mode()] {
        return loadPhotos(model, batch, mode);
    });
}

// Clears the selection only while it is still the batch that finished. If the user has picked
// other photos meanwhile, their list stays.
void AIExtractionScreenModel::clearPhotosIf(const QList<QUrl>& batch) {
    if (photos_ == batch) {
        setPhotos({});
    }
}

// Prepares the photos one after another and appends them only when all have succeeded. If the
// second of three fails, nothing is added, the third is not read and one failure notice appears.
// The parameters are taken by value because they must outlive the call that started the coroutine.
QCoro::Task<void> AIExtractionScreenModel::loadPhotos(QPointer<AIExtractionScreenModel> model,
                                                      QList<QUrl> batch, AIExtractionMode mode) {
    std::vector<std::string> jpegs;
    for (const QUrl& photo : batch) {
        // Named, not a temporary of the await: g++ 12 destroys such a temporary twice.
        auto preparing = [path = photo.toLocalFile()] { return aiExtractionPhotoJpeg(path); };
        auto jpeg = co_await runtime::offload(std::move(preparing));
        // The model may have been destroyed during the wait, so this check comes before any use of
        // it, after each await.
        if (!model) {
            co_return;
        }
        if (!jpeg) {
            model->showImageFailure();
            model->clearPhotosIf(batch);
            co_return;
        }
        jpegs.push_back(std::move(*jpeg));
    }
    // A true answer from the store is reported as overflow, for the mode the photos were picked
    // in.
    if (model->store_->appendImages(std::move(jpegs), mode)) {
        model->showImageOverflow(mode);
    }
    model->clearPhotosIf(batch);
}

QVariantList AIExtractionScreenModel::images() const {
    return aiExtractionGridImages(store_->images());
}

QVariantList AIExtractionScreenModel::submittedImages() const {
    return aiExtractionJpegs(store_->submittedImages());
}

int AIExtractionScreenModel::imageSelectionLimit() const {
    return static_cast<int>(store_->imageSelectionLimit());
}

QVariantMap AIExtractionScreenModel::texts() const {
    return {
        {QStringLiteral("title"), screenText(screenTexts::title(locale_))},
        {QStringLiteral("paste"), screenText(screenTexts::paste(locale_))},
        {QStringLiteral("photoDescription"), screenText(screenTexts::photoDescription(locale_))},
        {QStringLiteral("fileDescription"), screenText(screenTexts::fileDescription(locale_))},
        {QStringLiteral("imageHint"), screenText(screenTexts::imageHint(locale_))},
        {QStringLiteral("choosePhoto"), screenText(screenTexts::choosePhoto(locale_))},
        {QStringLiteral("chooseFile"), screenText(screenTexts::chooseFile(locale_))},
        {QStringLiteral("processing"), screenText(screenTexts::processing(locale_))},
        {QStringLiteral("cancel"), screenText(screenTexts::cancel(locale_))},
        {QStringLiteral("empty"), screenText(screenTexts::empty(locale_))},
    };
}

QVariantList AIExtractionScreenModel::modeOptions() const {
    QVariantList options;
    for (const AIExtractionMode mode : app_logic::kAllAIExtractionModes) {
        const std::string_view raw = domain::toRawValue(mode);
        // File is the fallthrough case, so a mode added later would carry the file label until it
        // gets its own branch.
        const std::string text = mode == AIExtractionMode::photo  ? screenTexts::modePhoto(locale_)
                                 : mode == AIExtractionMode::text ? screenTexts::modeText(locale_)
                                                                  : screenTexts::modeFile(locale_);
        options.push_back(QVariantMap{
            {QStringLiteral("value"), screenText(raw)},
            {QStringLiteral("text"), screenText(text)},
            {QStringLiteral("identifier"), screenText(AIExtractionIdentifiers::mode(raw))},
        });
    }
    return options;
}

// Counts Unicode scalars, the unit of the limit, not QString's UTF-16 units: an emoji made of one
// scalar counts 1 here, though QString would hold 2.
QString AIExtractionScreenModel::counterText() const {
    return screenText(l10n::Support::counter(
        locale_, static_cast<std::int64_t>(domain::scalarCount(store_->text())),
        static_cast<std::int64_t>(app_logic::AIExtractionLogic::kTextScalarLimit)));
}

// The total shown is the fixed 10 of a mode, not the remaining allowance, which remainingText
// words separately.
QString AIExtractionScreenModel::imageCountText() const {
    return screenText(screenTexts::imageCount(locale_,
                                              static_cast<std::int64_t>(store_->images().size()),
                                              kScreenModeImageMaximum, std::nullopt));
}

uikit_text::TextInputConfigurationValue AIExtractionScreenModel::textConfiguration() const {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = screenTexts::textPlaceholder(locale_);
    configuration.accessibilityIdentifier = std::string(AIExtractionIdentifiers::text);
    configuration.accessibilityLabel = screenTexts::pasteText(locale_);
    configuration.maxLength = static_cast<int>(app_logic::AIExtractionLogic::kTextScalarLimit);
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme_.theme().colors;
    // Runs without the model, capturing nothing, so a copy of the configuration may outlive it.
    configuration.normalizeText = [](const std::string& text) {
        return app_logic::AIExtractionLogic::limitedText(text);
    };
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

QString AIExtractionScreenModel::remainingText() const {
    const std::int64_t remaining = store_->remaining();
    return screenText(store_->mode() == AIExtractionMode::text
                          ? screenTexts::remainingTexts(locale_, remaining, std::nullopt)
                          : screenTexts::remainingImages(locale_, remaining, std::nullopt));
}

// Empty while the store knows no reset time. Otherwise the date is worded for the locale and in
// the store's time zone.
QString AIExtractionScreenModel::monthlyResetText() const {
    const auto reset = store_->monthlyResetAt();
    if (!reset) {
        return {};
    }
    return screenText(screenTexts::monthlyReset(
        locale_, app_logic::AIExtractionLogic::resetDate(*reset, domain::toRawValue(locale_),
                                                         store_->timeZone())));
}

// With no allowance left this is false even though nothing can be extracted: the button stays
// active so that a tap reaches extract, which then calls onLimit_. With allowance left, missing or
// unusable input disables it.
bool AIExtractionScreenModel::extractDisabled() const {
    const bool canExtract = store_->mode() == AIExtractionMode::text ? store_->canExtractText()
                                                                     : store_->canExtractImages();
    return store_->remaining() >= 1 && !canExtract;
}

QString AIExtractionScreenModel::extractLabel() const {
    return screenText(store_->addsWithoutConfirmation()
                          ? screenTexts::turnIntoTasks(locale_)
                          : screenTexts::turnIntoTasksAndReview(locale_));
}

// Text mode shows the bar even before anything is typed, while the image modes wait for a first
// image.
bool AIExtractionScreenModel::showsExtractBar() const {
    return store_->phase() == AIExtractionStore::Phase::input &&
           (store_->mode() == AIExtractionMode::text || !store_->images().empty());
}

// Gate for the actions that add images, and not a silent one: a refusal also tells the user why. A
// spent allowance is checked first and goes to onLimit_; a full selection with allowance left
// gives the overflow notice instead.
bool AIExtractionScreenModel::canPickImages() {
    if (store_->remaining() < 1) {
        onLimit_(store_->mode());
        return false;
    }
    if (store_->imageSelectionLimit() > 0) {
        return true;
    }
    showImageOverflow(store_->mode());
    return false;
}

// The allowance is checked before focus is dropped, so hitting the limit leaves the text field as
// it was.
void AIExtractionScreenModel::extract() {
    if (store_->remaining() < 1) {
        onLimit_(store_->mode());
        return;
    }
    setTextFocused(false);
    if (store_->mode() == AIExtractionMode::text) {
        store_->extractText();
    } else {
        store_->extractImages();
    }
}

// Replaces the whole text instead of inserting at the cursor. A clipboard without text, such as
// one holding only an image, leaves the present text alone.
void AIExtractionScreenModel::paste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasText()) {
        return;
    }
    store_->setText(app_logic::AIExtractionLogic::limitedText(clipboard->text().toStdString()));
}

void AIExtractionScreenModel::choosePhotos() {
    if (canPickImages()) {
        setAlbumPresented(true);
    }
}

void AIExtractionScreenModel::chooseFile() {
    if (canPickImages()) {
        setFilePresented(true);
    }
}

// File mode has a single source and opens its picker directly; otherwise the choice of sources
// opens first, and its entries check the allowance again.
void AIExtractionScreenModel::addImage() {
    if (!canPickImages()) {
        return;
    }
    if (store_->mode() == AIExtractionMode::file) {
        setFilePresented(true);
    } else {
        setAddPresented(true);
    }
}

void AIExtractionScreenModel::chooseAlbum() {
    if (canPickImages()) {
        setAlbumPresented(true);
    }
}

void AIExtractionScreenModel::chooseCamera() {
    // No camera opens here: the check alone, for what it reports.
    (void)canPickImages();
}

// QML numbers are doubles, which hold whole ids exactly up to 2^53.
void AIExtractionScreenModel::removeImage(double id) {
    store_->removeImage(static_cast<qint64>(id));
}

void AIExtractionScreenModel::cancel() {
    store_->cancel();
}

// The store is cancelled before the owner hears of the closing, and dismissal is requested last.
void AIExtractionScreenModel::close() {
    store_->cancel();
    onClose_();
    Q_EMIT dismissRequested();
}

void AIExtractionScreenModel::disappeared() {
    store_->cancel();
}

// Limit and mode are read now, on the main thread, because the worker must not touch the store.
void AIExtractionScreenModel::importFile(const QUrl& file) {
    runtime::spawn([model = QPointer(this), path = file.toLocalFile(),
                    limit = static_cast<std::int64_t>(store_->imageSelectionLimit()),
                    mode = store_->mode()] { return loadFile(model, path, limit, mode); });
}

QCoro::Task<void> AIExtractionScreenModel::loadFile(QPointer<AIExtractionScreenModel> model,
                                                    QString path, std::int64_t limit,
                                                    AIExtractionMode mode) {
    auto rendering = [path, limit] { return AIExtractionImageProcessor::pdf(path, limit); };
    auto pages = co_await runtime::offload(std::move(rendering));
    if (!model) {
        co_return;
    }
    if (!pages) {
        model->showImageFailure();
        co_return;
    }
    // Taken before the images are moved out below, since their count is gone afterwards. With a
    // limit of 4 and a file of 12 pages, 4 is less than 12 and the user is told that pages were
    // left out.
    const bool cut = std::cmp_less(pages->images.size(), pages->pageCount);
    // The append stands first in the condition because || skips its right side: with cut in front,
    // a shortened file would never be added.
    if (model->store_->appendImages(std::move(pages->images), mode) || cut) {
        model->showImageOverflow(mode);
    }
}

void AIExtractionScreenModel::importFailed() {
    showImageFailure();
}

// Takes all the scans or none: a single picture that cannot be prepared ends the call before
// anything is appended. Preparation runs on the calling thread here, unlike for photos and files.
void AIExtractionScreenModel::addScannedImages(const QVariantList& images, int scannedCount) {
    setCameraPresented(false);
    std::vector<std::string> jpegs;
    for (const QVariant& image : images) {
        auto jpeg = AIExtractionImageProcessor::jpeg(image.value<QImage>());
        if (!jpeg) {
            showImageFailure();
            return;
        }
        jpegs.push_back(std::move(*jpeg));
    }
    const AIExtractionMode mode = store_->mode();
    // scannedCount may exceed the pictures handed over: 5 scanned with 3 delivered still adds the
    // 3 and then shows the overflow notice. The comparison has to precede the move.
    const bool fewer = std::cmp_less(jpegs.size(), scannedCount);
    if (store_->appendImages(std::move(jpegs), mode) || fewer) {
        showImageOverflow(mode);
    }
}

void AIExtractionScreenModel::cameraCancelled() {
    setCameraPresented(false);
}

void AIExtractionScreenModel::cameraFailed() {
    setCameraPresented(false);
    showImageFailure();
}

// Without a notice store the message is dropped and the action that failed simply ends.
void AIExtractionScreenModel::showError(const std::string& message) {
    if (!notices_) {
        return;
    }
    notices_->show(message, l10n::AppShell::Support::dismissLabel(locale_), NoticeTone::error,
                   kScreenNoticeMilliseconds, std::string(AppShellIdentifiers::taskListNotice));
}

void AIExtractionScreenModel::showImageFailure() {
    showError(screenTexts::imageFailed(locale_));
}

// The notice names the smaller of the mode's allowance and 10: with 3 remaining it says 3, with 25
// it says 10.
void AIExtractionScreenModel::showImageOverflow(AIExtractionMode mode) {
    const std::int64_t count = std::min(store_->remaining(mode), kScreenModeImageMaximum);
    showError(screenTexts::imageOverflow(locale_, count, std::nullopt));
}

// Runs on each revision signal and returns when no failure is set. A rejection shows the message
// it carries, a needed account link and a reached limit go to the owner's callbacks, and anything
// else gets the general failure text.
void AIExtractionScreenModel::handleFailure() {
    const auto& failure = store_->failure();
    if (!failure) {
        return;
    }
    std::visit(
        [this](const auto& reason) {
            using Reason = std::decay_t<decltype(reason)>;
            // The branches are chosen at compile time because message is read from the rejected
            // case alone; the other alternatives need not have such a member.
            if constexpr (std::is_same_v<Reason, app_logic::AIExtractionFailure::Rejected>) {
                showError(reason.message);
            } else if constexpr (std::is_same_v<
                                     Reason, app_logic::AIExtractionFailure::AccountLinkRequired>) {
                onAccountLinkRequired_();
            } else if constexpr (std::is_same_v<Reason,
                                                app_logic::AIExtractionFailure::LimitExceeded>) {
                onLimit_(store_->mode());
            } else {
                showError(screenTexts::failed(locale_));
            }
        },
        failure->reason());
}

// Two phases end the screen, each through its own callback: completed reports through
// onCompleted_, submitted through onClose_ as a plain closing does. The others are listed instead
// of using a default, so a compiler can point out a new phase that is not handled.
void AIExtractionScreenModel::followPhase() {
    switch (store_->phase()) {
        case AIExtractionStore::Phase::completed:
            onCompleted_();
            Q_EMIT dismissRequested();
            break;
        case AIExtractionStore::Phase::submitted:
            onClose_();
            Q_EMIT dismissRequested();
            break;
        case AIExtractionStore::Phase::input:
        case AIExtractionStore::Phase::processing:
        case AIExtractionStore::Phase::candidates:
        case AIExtractionStore::Phase::empty:
        case AIExtractionStore::Phase::adding:
            break;
    }
}

// Has the allowance read again at each full minute, even when the store signals nothing. The loop
// owns the clock through its copy but holds the model weakly, so it does not keep the model alive.
void AIExtractionScreenModel::startMinuteTicks() {
    minuteTicks_ = runtime::spawn([model = QPointer(this), clock = wallClock_](
                                      runtime::CancellationToken token) -> QCoro::Task<void> {
        while (true) {
            const double now = clock->nowMilliseconds();
            co_await clock->sleep(
                (std::floor(now / kScreenMinuteMilliseconds) + 1) * kScreenMinuteMilliseconds,
                token);
            if (!model) {
                co_return;
            }
            Q_EMIT model->allowanceChanged();
        }
    });
}

}  // namespace quorla::ui
