/*
 * Builds the display rows from the owner's items and thumbnails and carries a deletion from
 * request through confirmation to a spawned task. The setters for items, thumbnails, time zone and
 * locale store their value and then call rebuildRows, which makes the whole row list again from
 * the members; each compares first, so an equal value costs no rebuild. A deletion goes through
 * requestDeletion and then confirmDeletion or cancelDeletion, with pendingDeletion_ holding a copy
 * of the item in between.
 */
#include "UI/AttachmentManagement/AttachmentManagementScreenModel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "AppLogic/Navigation/Route.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/TaskHandle.h"
#include "UI/AttachmentManagement/AttachmentManagementIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::ui {

namespace texts = l10n::AppShell::AttachmentManagement;

namespace {

std::string attachmentManagementTag(l10n::AppLocale locale) {
    return std::string(domain::toRawValue(locale));
}

// The length is passed explicitly because a string_view need not end in a null character.
QString attachmentManagementText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The placeholder of a row without a thumbnail; the type's match is exact.
QString attachmentManagementSymbol(const std::string& mimeType) {
    const auto kind = domain::fromRawValue<domain::AttachmentMimeType>(mimeType);
    // A type the enum does not know gives "doc". Among known types pdf gives "doc.richtext" and
    // every other one "photo", so a new enum value that is not a picture needs its own case here.
    if (!kind) {
        return QStringLiteral("doc");
    }
    return *kind == domain::AttachmentMimeType::pdf ? QStringLiteral("doc.richtext")
                                                    : QStringLiteral("photo");
}

}  // namespace

// dates_ is built from locale_ and timeZone_, which works because the class declares both before
// it and members are initialised in declaration order. Moving dates_ above them would read them
// uninitialised.
AttachmentManagementScreenModel::AttachmentManagementScreenModel(QObject* parent)
    : QObject(parent),
      timeZone_(domain::systemTimeZoneIdentifier()),
      dates_(attachmentManagementTag(locale_), timeZone_) {}

AttachmentManagementScreenModel::~AttachmentManagementScreenModel() = default;

void AttachmentManagementScreenModel::setItems(
    std::vector<app_logic::AttachmentManagementItem> items) {
    if (items == items_) {
        return;
    }
    items_ = std::move(items);
    rebuildRows();
}

void AttachmentManagementScreenModel::setUsage(app_logic::AttachmentStorageUsage usage) {
    if (usage == usage_) {
        return;
    }
    usage_ = usage;
    Q_EMIT usageChanged();
}

// Keeps the existing wrapper where the id is known and the image has the same cacheKey, which
// QImage shares between unmodified copies. With a and b held, passing an unchanged a and a new c
// keeps a's wrapper, makes one for c and drops b.
void AttachmentManagementScreenModel::setThumbnails(
    const std::map<std::string, QImage>& thumbnails) {
    std::map<std::string, SharedImage> wrapped;
    for (const auto& [id, image] : thumbnails) {
        const auto kept = thumbnails_.find(id);
        wrapped.emplace(id, kept != thumbnails_.end() && kept->second.image() &&
                                    kept->second.image()->cacheKey() == image.cacheKey()
                                ? kept->second
                                : SharedImage(std::make_shared<const QImage>(image)));
    }
    if (wrapped == thumbnails_) {
        return;
    }
    thumbnails_ = std::move(wrapped);
    rebuildRows();
}

// Signals only when the presence of an id flips: going from one id to another leaves deleting()
// true and emits nothing.
void AttachmentManagementScreenModel::setDeletingId(std::optional<std::string> deletingId) {
    const bool was = deleting();
    deletingId_ = std::move(deletingId);
    if (was != deleting()) {
        Q_EMIT deletingChanged();
    }
}

void AttachmentManagementScreenModel::setNavigator(AppNavigator* navigator) {
    navigator_ = navigator;
}

void AttachmentManagementScreenModel::setTimeZone(std::string timeZone) {
    if (timeZone == timeZone_) {
        return;
    }
    timeZone_ = std::move(timeZone);
    // Replaced before the rebuild, because rebuildRows formats each date through dates_.
    dates_ = AttachmentManagementDateText(attachmentManagementTag(locale_), timeZone_);
    rebuildRows();
}

void AttachmentManagementScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    dates_ = AttachmentManagementDateText(attachmentManagementTag(locale_), timeZone_);
    rebuildRows();
    Q_EMIT localeChanged();
    // The usage itself is unchanged, but usageText is formatted for the locale and notifies
    // through this signal, so bindings to it would otherwise keep the old language.
    Q_EMIT usageChanged();
}

void AttachmentManagementScreenModel::rebuildRows() {
    // Taken before setRows replaces the content. Swapping three rows for three others therefore
    // emits no rowCountChanged; only a different number does.
    const int before = rows_.rowCount();
    const std::string tag = attachmentManagementTag(locale_);
    std::vector<AttachmentManagementRow> rows;
    rows.reserve(items_.size());
    for (const auto& item : items_) {
        const auto& attachment = item.attachment;
        // An item without a thumbnail gets an empty SharedImage. The symbol is filled in for every
        // row, with or without a picture.
        const auto thumbnail = thumbnails_.find(item.id());
        rows.push_back({
            .attachmentId = item.id(),
            .taskId = item.taskId.value,
            .fileName = attachmentManagementText(attachment.fileName.value),
            .metadata = attachmentManagementText(texts::rowMetadata(
                locale_, dates_.format(attachment.createdAt),
                app_logic::AttachmentManagementLogic::formatBytes(
                    app_logic::AttachmentManagementLogic::clampedInteger(attachment.byteSize), tag),
                item.taskTitle)),
            .symbol = attachmentManagementSymbol(attachment.mimeType.value),
            .thumbnail = thumbnail == thumbnails_.end() ? SharedImage() : thumbnail->second,
        });
    }
    rows_.setRows(std::move(rows));
    if (before != rows_.rowCount()) {
        Q_EMIT rowCountChanged();
    }
}

QString AttachmentManagementScreenModel::usageText() const {
    return attachmentManagementText(app_logic::AttachmentManagementLogic::formatUsage(
        usage_, attachmentManagementTag(locale_)));
}

QVariantMap AttachmentManagementScreenModel::texts() const {
    return {
        {QStringLiteral("title"), attachmentManagementText(texts::title(locale_))},
        {QStringLiteral("deleteConfirmation"),
         attachmentManagementText(texts::deleteConfirmation(locale_))},
        {QStringLiteral("deleteLabel"), attachmentManagementText(texts::deleteLabel(locale_))},
        {QStringLiteral("cancelLabel"),
         attachmentManagementText(l10n::AppShell::TaskDetail::deleteCancelLabel(locale_))},
        {QStringLiteral("emptyTitle"), attachmentManagementText(texts::emptyTitle(locale_))},
        {QStringLiteral("emptyMessage"), attachmentManagementText(texts::emptyMessage(locale_))},
    };
}

QVariantMap AttachmentManagementScreenModel::identifiers() {
    namespace ids = AttachmentManagementIdentifiers;
    return {
        {QStringLiteral("screen"), attachmentManagementText(ids::screen)},
        {QStringLiteral("usage"), attachmentManagementText(ids::usage)},
        {QStringLiteral("progress"), attachmentManagementText(ids::progress)},
        {QStringLiteral("state"), attachmentManagementText(ids::state)},
        {QStringLiteral("deleteConfirm"), attachmentManagementText(ids::deleteConfirm)},
    };
}

// Linear search that returns null for an unknown id. The pointer goes into items_, so the next
// setItems that replaces the list invalidates it; callers must not keep it across a call that can
// reach the owner.
const app_logic::AttachmentManagementItem* AttachmentManagementScreenModel::item(
    const std::string& id) const {
    const auto found =
        std::ranges::find_if(items_, [&](const auto& each) { return each.id() == id; });
    return found == items_.end() ? nullptr : &*found;
}

void AttachmentManagementScreenModel::requestDeletion(const QString& attachmentId) {
    const std::string id = attachmentId.toStdString();
    const auto* requested = item(id);
    // The checks run left to right, so the owner is asked only about a row that exists. After the
    // call requested is not used again, since a setItems made meanwhile can leave it dangling; the
    // row is looked up afresh instead.
    if (requested == nullptr || !requestDelete_ || !requestDelete_(id)) {
        return;
    }
    // The owner may have changed the rows while it was asked.
    if (const auto* current = item(id)) {
        // Stored as a copy, and before the signal, so that handlers of deletionPresentedChanged
        // already see the item and later row changes do not affect it.
        pendingDeletion_ = *current;
        setDeletionPresented(true);
    }
}

void AttachmentManagementScreenModel::confirmDeletion() {
    if (!deletionPresented_) {
        return;
    }
    // Closed before the task starts, so a second confirmation stops at the check above and the
    // deletion is spawned once.
    setDeletionPresented(false);
    // The lambda copies the function and the id rather than capturing this, so the task needs
    // nothing from the model.
    if (pendingDeletion_ && delete_) {
        // Nothing keeps the task: it may outlive the screen.
        runtime::spawn(
            [onDelete = delete_, id = pendingDeletion_->id()]() { return onDelete(id); });
    }
}

// pendingDeletion_ keeps its value until the next granted request overwrites it, so whether a
// confirmation is open must be read from deletionPresented(), not from pendingDeletion().
void AttachmentManagementScreenModel::cancelDeletion() {
    setDeletionPresented(false);
}

void AttachmentManagementScreenModel::openRow(const QString& attachmentId) {
    const auto* opened = item(attachmentId.toStdString());
    // navigator_ is a QPointer, so this also covers a navigator destroyed since it was set.
    if (opened == nullptr || navigator_ == nullptr) {
        return;
    }
    navigator_->navigate(app_logic::Route{app_logic::TaskRoute{.taskId = opened->taskId.value,
                                                               .listId = std::nullopt,
                                                               .workspaceId = workspaceId_,
                                                               .commentId = std::nullopt}});
}

void AttachmentManagementScreenModel::setDeletionPresented(bool presented) {
    if (presented != deletionPresented_) {
        deletionPresented_ = presented;
        Q_EMIT deletionPresentedChanged();
    }
}

}  // namespace quorla::ui
