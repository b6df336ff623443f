/*
 * Connects the list manager's view with a store object that owns the rows, the flow and the
 * notices. The store's signals come in by name and are passed on or compared with the last
 * observed values; the user's choices go out as flow events from spawned coroutines. A dialog
 * opens when its request id in the flow changes: the request waits one event-loop turn and then
 * runs only if it is the latest and the flow is still in the matching stage. Notices can arrive by
 * signal or at the end of a coroutine and are told apart by id. Until setStore has been called,
 * getters give empty values and actions do nothing.
 */
#include "UI/ListManager/ListManagerScreenModel.h"

#include <algorithm>
#include <utility>
#include <variant>

#include <QMetaMethod>
#include <QMetaObject>
#include <QTimer>

#include "AppLogic/ListManager/ListManagerFlowLogic.h"
#include "AppLogic/ListManager/ListManagerValidationLogic.h"
#include "Domain/Text/GraphemeLogic.h"
#include "Domain/Text/NameText.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/TaskHandle.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"

namespace quorla::ui {

namespace lists = l10n::AppShell::Lists;
using app_logic::ListManagerFlowEvent;
using app_logic::ListManagerFlowStage;
using app_logic::ListManagerMenuAction;

namespace {

constexpr std::size_t kMaximumNameLength = 200;
constexpr double kNoticeDurationMilliseconds = 4000;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Also serves as the test for the rename stage: the result is empty in any other stage.
std::optional<domain::ListId> renameStageList(const ListManagerFlowStage& stage) {
    if (const auto* rename = std::get_if<ListManagerFlowStage::Rename>(&stage.value)) {
        return rename->listId;
    }
    return std::nullopt;
}

// The text comes from the view. runAction drops it when it names no action.
std::optional<ListManagerMenuAction> menuAction(const QString& action) {
    return domain::fromRawValue<ListManagerMenuAction>(action.toStdString());
}

// Holds what the create and the rename field have in common. Identifier, label, length limit,
// enabled state and the behaviour on submit differ, so createConfiguration and renameConfiguration
// set those themselves.
uikit_text::TextInputConfiguration nameConfiguration(l10n::AppLocale locale,
                                                     const ThemeValue& theme) {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = lists::createNamePlaceholder(locale);
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::done;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme.theme().colors;
    // setCreateName and confirmRename apply the same function again, so the store gets names in
    // one form whichever way the text arrives.
    configuration.normalizeText = [](const std::string& name) {
        return domain::NameText::normalizeSingleLineName(name);
    };
    return configuration;
}

// Connects `signal` of `sender`, when it has one of that name, to `method` of `receiver`.
void connectByName(QObject* sender, const char* signal, QObject* receiver, const char* method) {
    // Goes through the meta-object because the sender is known here only as a QObject. The names
    // must be written in Qt's normalized form, such as "rowsChanged()".
    const QMetaObject* senderMeta = sender->metaObject();
    const int signalIndex = senderMeta->indexOfSignal(signal);
    const int methodIndex = receiver->metaObject()->indexOfMethod(method);
    // A name that is not found leaves the connection out without a message, so a misspelt one
    // shows only as an update that never comes.
    if (signalIndex < 0 || methodIndex < 0) {
        return;
    }
    QObject::connect(sender, senderMeta->method(signalIndex), receiver,
                     receiver->metaObject()->method(methodIndex));
}

}  // namespace

ListManagerScreenModel::ListManagerScreenModel(QObject* parent) : QObject(parent) {}

// Takes one store for the screen's lifetime: a second one is ignored, and so is an object that is
// not a ListManagerModel. The same object is kept twice, as a QObject for its signals and as the
// model for the calls.
void ListManagerScreenModel::setStore(QObject* store) {
    auto* model = dynamic_cast<app_logic::ListManagerModel*>(store);
    if (storeObject_ != nullptr || model == nullptr) {
        return;
    }
    storeObject_ = store;
    model_ = model;
    connectByName(store, "rowsChanged()", this, "rowsChanged()");
    connectByName(store, "rowsChanged()", this, "storeRowsChanged()");
    connectByName(store, "createNameChanged()", this, "createNameChanged()");
    connectByName(store, "createNameErrorChanged()", this, "createNameChanged()");
    // A change of busy goes out as three signals, because createEnabled and createConfiguration
    // depend on it as well.
    connectByName(store, "busyChanged()", this, "busyChanged()");
    connectByName(store, "busyChanged()", this, "createNameChanged()");
    connectByName(store, "busyChanged()", this, "configurationsChanged()");
    connectByName(store, "flowChanged()", this, "storeFlowChanged()");
    connectByName(store, "noticeChanged()", this, "storeNoticeChanged()");
    rows_.setRows(model_->rows());
    // The notice the model holds now is not news.
    if (const auto notice = model_->notice()) {
        observedNoticeID_ = notice->id;
    }
    // The starting point for storeFlowChanged, which opens dialogs by comparing request ids with
    // this copy.
    observedFlow_ = model_->flow();
    Q_EMIT storeChanged();
    Q_EMIT rowsChanged();
    Q_EMIT createNameChanged();
    Q_EMIT busyChanged();
    Q_EMIT configurationsChanged();
    Q_EMIT flowChanged();
    // The request tasks start when the screen appears.
    postRequest(Request::rename);
    // The flow is in one stage at a time and runRequest tests it, so at most one of the three
    // requests opens something. A flow that is already in a dialog's stage gets its dialog this
    // way.
    postRequest(Request::menu);
    postRequest(Request::deleteDialog);
}

void ListManagerScreenModel::setNotices(NoticeStore* notices) {
    if (notices == notices_) {
        return;
    }
    notices_ = notices;
    Q_EMIT noticesChanged();
}

// The error text, the field configurations and the delete texts are all made from the locale, so
// their signals go out along with the locale's own.
void ListManagerScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    Q_EMIT createNameChanged();
    Q_EMIT configurationsChanged();
    Q_EMIT flowChanged();
}

void ListManagerScreenModel::setTheme(const ThemeValue& theme) {
    if (theme == theme_) {
        return;
    }
    theme_ = theme;
    Q_EMIT themeChanged();
    // The colours of the theme are part of both field configurations.
    Q_EMIT configurationsChanged();
}

// Holds the texts that depend on the locale alone. Those that also depend on the flow, such as the
// title and message for deleting a named list, have getters of their own.
QVariantMap ListManagerScreenModel::texts() const {
    return {
        {QStringLiteral("title"), text(lists::title(locale_))},
        {QStringLiteral("createNameLabel"), text(lists::createNameLabel(locale_))},
        {QStringLiteral("createLabel"), text(lists::createLabel(locale_))},
        {QStringLiteral("reorderDragHint"), text(lists::reorderDragHint(locale_))},
        {QStringLiteral("renameDialogTitle"), text(lists::renameDialogTitle(locale_))},
        {QStringLiteral("renameNameLabel"), text(lists::renameNameLabel(locale_))},
        {QStringLiteral("renameDialogConfirm"), text(lists::renameDialogConfirm(locale_))},
        {QStringLiteral("deleteDialogTitle"), text(lists::deleteDialogTitle(locale_))},
        {QStringLiteral("deleteMoveLabel"), text(lists::deleteMoveLabel(locale_))},
        {QStringLiteral("deleteCancelLabel"),
         text(l10n::AppShell::TaskDetail::deleteCancelLabel(locale_))},
        {QStringLiteral("deleteDestinationTitle"), text(lists::deleteDestinationTitle(locale_))},
        {QStringLiteral("menuRename"), text(lists::Menu::rename(locale_))},
        {QStringLiteral("menuDelete"), text(lists::Menu::delete_(locale_))},
        {QStringLiteral("moreMenuLabel"), text(l10n::AppShell::TaskDetail::moreMenuLabel(locale_))},
        {QStringLiteral("cancel"), text(l10n::AppShell::TaskList::Menu::cancel(locale_))},
    };
}

QString ListManagerScreenModel::createName() const {
    return model_ == nullptr ? QString() : text(model_->createName());
}

// No code means no error and gives an empty text. A code that is neither `required` nor `tooLong`
// gets the general failure text, so an unknown one is still shown.
QString ListManagerScreenModel::nameErrorMessage(const std::optional<std::string>& code) const {
    if (!code) {
        return {};
    }
    const auto error = app_logic::ListManagerValidationLogic::nameError(*code);
    if (error == app_logic::ListManagerNameError::required) {
        return text(lists::nameRequiredError(locale_));
    }
    if (error == app_logic::ListManagerNameError::tooLong) {
        return text(lists::nameTooLongError(locale_));
    }
    return text(lists::operationFailedMessage(locale_));
}

QString ListManagerScreenModel::createNameError() const {
    return model_ == nullptr ? QString() : nameErrorMessage(model_->createNameError());
}

// The one rule for creating, which submitCreate asks again before it acts.
bool ListManagerScreenModel::createEnabled() const {
    return model_ != nullptr && app_logic::ListManagerValidationLogic::createActionEnabled(
                                    model_->createName(), model_->busy());
}

uikit_text::TextInputConfigurationValue ListManagerScreenModel::createConfiguration() const {
    auto configuration = nameConfiguration(locale_, theme_);
    configuration.accessibilityIdentifier = ListManagerIdentifiers::createName;
    configuration.accessibilityLabel = lists::createNameLabel(locale_);
    // The limit applies while typing here, unlike in the rename field, where confirmRename checks
    // it.
    configuration.maxLength = static_cast<int>(kMaximumNameLength);
    // The field keeps the focus after a submit; the rename field gives it up.
    configuration.resignsFirstResponderOnSubmit = false;
    configuration.isEnabled = !busy();
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

uikit_text::TextInputConfigurationValue ListManagerScreenModel::renameConfiguration() const {
    auto configuration = nameConfiguration(locale_, theme_);
    configuration.accessibilityIdentifier = ListManagerIdentifiers::renameInput;
    configuration.accessibilityLabel = lists::renameNameLabel(locale_);
    // The length is checked on confirming, so an over-long name is shown, not cut.
    configuration.maxLength = std::nullopt;
    configuration.resignsFirstResponderOnSubmit = true;
    configuration.isEnabled = true;
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

// An unchanged value sends no signal, so a view that writes back what it has just read does not
// start a loop. The presented and focused setters below work the same way.
void ListManagerScreenModel::setRenameName(const QString& name) {
    if (name == renameName_) {
        return;
    }
    renameName_ = name;
    Q_EMIT renameNameChanged();
}

void ListManagerScreenModel::setRenameFocused(bool focused) {
    if (focused == renameFocused_) {
        return;
    }
    renameFocused_ = focused;
    Q_EMIT renameFocusedChanged();
}

void ListManagerScreenModel::setRenamePresented(bool presented) {
    if (presented == renamePresented_) {
        return;
    }
    renamePresented_ = presented;
    Q_EMIT renamePresentedChanged();
}

void ListManagerScreenModel::setDeletePresented(bool presented) {
    if (presented == deletePresented_) {
        return;
    }
    deletePresented_ = presented;
    Q_EMIT deletePresentedChanged();
}

void ListManagerScreenModel::setDestinationPresented(bool presented) {
    if (presented == destinationPresented_) {
        return;
    }
    destinationPresented_ = presented;
    // destinationListId depends on this flag, so the signal covers it too.
    Q_EMIT destinationChanged();
}

QString ListManagerScreenModel::renameError() const {
    return model_ == nullptr ? QString() : nameErrorMessage(model_->flow().rename.error);
}

// Zero stands both for a list without tasks and for any stage other than ConfirmDelete.
int ListManagerScreenModel::deleteTaskCount() const {
    if (model_ == nullptr) {
        return 0;
    }
    // Kept in a local, because `confirm` points into it.
    const auto flow = model_->flow();
    const auto* confirm = std::get_if<ListManagerFlowStage::ConfirmDelete>(&flow.stage.value);
    return confirm == nullptr ? 0 : confirm->taskCount;
}

QString ListManagerScreenModel::deleteLabel() const {
    return deleteTaskCount() != 0 ? text(lists::deleteWithTasksLabel(locale_))
                                  : text(l10n::AppShell::TaskDetail::deleteConfirmLabel(locale_));
}

// The stage holds only the list's id, so the name is looked up in the current rows. If the list is
// no longer among them, or another stage is current, the general title is used.
QString ListManagerScreenModel::deleteTitle() const {
    if (model_ != nullptr) {
        const auto flow = model_->flow();
        if (const auto* confirm =
                std::get_if<ListManagerFlowStage::ConfirmDelete>(&flow.stage.value)) {
            for (const auto& list : flowLists()) {
                if (list.id == confirm->listId) {
                    return text(lists::deleteNamedDialogTitle(locale_, list.name));
                }
            }
        }
    }
    return text(lists::deleteDialogTitle(locale_));
}

// Empty for a list without tasks. With 3 tasks the text is made with "3", and deleteLabel changes
// to its with-tasks wording too.
QString ListManagerScreenModel::deleteMessage() const {
    const int count = deleteTaskCount();
    return count >= 1 ? text(lists::deleteWithTasksMessage(locale_, std::to_string(count)))
                      : QString();
}

bool ListManagerScreenModel::canMoveBeforeDeleting() const {
    return model_ != nullptr && app_logic::ListManagerFlowLogic::canMoveBeforeDeleting(
                                    model_->flow().stage, flowLists());
}

// Needs both the flag and the stage, as they do not change together: runRequest sets the flag a
// loop turn after the stage was entered, and destinationClosed clears it without waiting for the
// store.
QString ListManagerScreenModel::destinationListId() const {
    if (model_ == nullptr || !destinationPresented_) {
        return {};
    }
    const auto flow = model_->flow();
    const auto* destination = std::get_if<ListManagerFlowStage::Destination>(&flow.stage.value);
    return destination == nullptr ? QString() : text(destination->listId.value);
}

// Made from the current stage and rows. The `key` of an entry is what selectDestination sends back
// to the store.
QVariantList ListManagerScreenModel::destinationItems() const {
    if (model_ == nullptr) {
        return {};
    }
    const auto menu = app_logic::ListManagerFlowLogic::menu(
        model_->flow().stage, flowLists(),
        {.rename = lists::Menu::rename(locale_),
         .remove = lists::Menu::delete_(locale_),
         .destinationTitle = lists::deleteDestinationTitle(locale_)});
    QVariantList items;
    for (const auto& item : menu.items) {
        items.append(QVariantMap{
            {QStringLiteral("key"), text(item.key)},
            {QStringLiteral("label"), text(item.label)},
            {QStringLiteral("identifier"), text(ListManagerIdentifiers::menuItem(item.key))},
        });
    }
    return items;
}

std::vector<app_logic::ListManagerFlowList> ListManagerScreenModel::flowLists() const {
    std::vector<app_logic::ListManagerFlowList> flowLists;
    if (model_ != nullptr) {
        for (const auto& row : model_->rows()) {
            flowLists.push_back(row.flowList());
        }
    }
    return flowLists;
}

void ListManagerScreenModel::setCreateName(const QString& name) {
    if (model_ != nullptr) {
        model_->setCreateName(domain::NameText::normalizeSingleLineName(name.toStdString()));
    }
}

void ListManagerScreenModel::submitCreate() {
    // Asked again here, since the store may have become busy after the button was drawn.
    if (!createEnabled()) {
        return;
    }
    // The screen may be gone by the time create has finished, so the lambda captures a QPointer to
    // it, not `this`, and shows the notice only if store and screen both still exist.
    runtime::spawn(
        [store = storeObject_, model = model_, screen = QPointer(this)]() -> QCoro::Task<void> {
            co_await model->create();
            if (store && screen) {
                screen->showNotice(model->notice());
            }
        });
}

void ListManagerScreenModel::openList(const QString& listId) {
    if (model_ == nullptr) {
        return;
    }
    runtime::spawn([store = storeObject_, model = model_,
                    listId = domain::ListId{listId.toStdString()}]() -> QCoro::Task<void> {
        if (store) {
            co_await model->selectList(listId);
        }
    });
}

void ListManagerScreenModel::close() {
    if (model_ != nullptr) {
        model_->close();
    }
}

// Gives the raw values of the actions that can run now. The list is empty while the store is busy
// and for an id that is not among the rows. runAction uses it as its gate.
QStringList ListManagerScreenModel::accessibilityActions(const QString& listId) const {
    QStringList names;
    if (model_ == nullptr || model_->busy()) {
        return names;
    }
    const auto all = flowLists();
    const auto row = std::ranges::find(all, listId.toStdString(),
                                       [](const auto& list) { return list.id.value; });
    if (row == all.end()) {
        return names;
    }
    for (const auto& available : app_logic::ListManagerFlowLogic::actions(*row, all)) {
        if (!available.disabled) {
            const std::string_view name = domain::toRawValue(available.action);
            names.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        }
    }
    return names;
}

void ListManagerScreenModel::runAction(const QString& listId, const QString& action) {
    const auto chosen = menuAction(action);
    // Besides being a known action, it must be enabled for this list at this moment. A disabled
    // delete or a choice made while the store is busy sends nothing.
    if (!chosen || !accessibilityActions(listId).contains(action)) {
        return;
    }
    sendEvents(
        {{ListManagerFlowEvent::RunAction{.listId = {listId.toStdString()}, .action = *chosen}}});
}

// Only the first string counts, as the id of the dragged list; `listId` is the row it was dropped
// on. An unknown id, a drop on the row itself or a move without a result returns false.
bool ListManagerScreenModel::handleDrop(const QStringList& strings, const QString& listId) {
    if (model_ == nullptr || model_->busy() || strings.isEmpty()) {
        return false;
    }
    const auto rows = model_->rows();
    const auto indexOf = [&rows](const std::string& id) -> std::optional<std::ptrdiff_t> {
        const auto found =
            std::ranges::find(rows, id, [](const auto& row) { return row.id.value; });
        if (found == rows.end()) {
            return std::nullopt;
        }
        return found - rows.begin();
    };
    const auto from = indexOf(strings.front().toStdString());
    const auto to = indexOf(listId.toStdString());
    if (!from || !to || *from == *to) {
        return false;
    }
    // A drop on a lower row passes the place after it, a drop on a higher row that row's own
    // place. With A B C D, dropping A on C passes 0 and 3, and dropping D on B passes 3 and 1.
    return model_->move({*from}, *from < *to ? *to + 1 : *to).has_value();
}

// A name of up to 200 characters is sent as one confirm event, and an empty one goes the same way.
// With 201 the stage is left and entered again with the error and the typed text. Outside the
// rename stage the list stays empty and no event is sent.
void ListManagerScreenModel::confirmRename() {
    std::vector<ListManagerFlowEvent> events;
    if (model_ != nullptr) {
        if (const auto listId = renameStageList(model_->flow().stage)) {
            auto name = domain::NameText::normalizeSingleLineName(renameName_.toStdString());
            // Counts what a reader sees as characters, not bytes: a flag emoji is 8 bytes in UTF-8
            // but counts as one.
            if (domain::GraphemeLogic::countGraphemes(name) <= kMaximumNameLength) {
                events.push_back({ListManagerFlowEvent::RenameConfirm{std::move(name)}});
            } else {
                // The order matters: a dismiss sent after the rejection would close the stage that
                // carries the message.
                events.push_back({ListManagerFlowEvent::RenameDismiss{}});
                events.push_back({ListManagerFlowEvent::RenameRejected{
                    .error =
                        std::string(domain::toRawValue(app_logic::ListManagerNameError::tooLong)),
                    .listId = *listId,
                    .value = std::move(name)}});
            }
        }
    }
    sendEvents(std::move(events));
}

// The flag is cleared first, so the sheet closes without waiting for the store's answer.
void ListManagerScreenModel::closeRename() {
    setRenamePresented(false);
    sendEvents({{ListManagerFlowEvent::RenameDismiss{}}});
}

void ListManagerScreenModel::renameClosed() {
    setRenamePresented(false);
    // A sheet closed because the stage was left has nothing to dismiss; sent anyway, it could
    // land after the too-long path has entered the stage again and close its message.
    if (model_ != nullptr && renameStageList(model_->flow().stage)) {
        sendEvents({{ListManagerFlowEvent::RenameDismiss{}}});
    }
}

// This and the two methods below are the answers to the delete dialog. Each closes it at once and
// sends one event, and the store decides what follows.
void ListManagerScreenModel::confirmDelete() {
    setDeletePresented(false);
    sendEvents({{ListManagerFlowEvent::DeleteConfirm{}}});
}

void ListManagerScreenModel::chooseDestinationBeforeDeleting() {
    setDeletePresented(false);
    sendEvents({{ListManagerFlowEvent::DeleteChooseDestination{}}});
}

void ListManagerScreenModel::cancelDelete() {
    setDeletePresented(false);
    sendEvents({{ListManagerFlowEvent::DeleteCancel{}}});
}

// Marks the menu as answered before it closes, so that destinationClosed does not send a
// MenuDismiss after the choice.
void ListManagerScreenModel::selectDestination(const QString& key) {
    destinationSelected_ = true;
    sendEvents({{ListManagerFlowEvent::MenuSelect{key.toStdString()}}});
}

void ListManagerScreenModel::cancelDestination() {
    // Set here too, although nothing was chosen: the flag means that an answer has been sent, and
    // the dismiss goes out below.
    destinationSelected_ = true;
    sendEvents({{ListManagerFlowEvent::MenuDismiss{}}});
}

// Reacts once per opening, since a cleared flag returns early. A menu that closes without a choice
// or a cancel still has to leave its stage, so the dismiss is sent here.
void ListManagerScreenModel::destinationClosed() {
    if (!destinationPresented_) {
        return;
    }
    setDestinationPresented(false);
    if (!destinationSelected_) {
        sendEvents({{ListManagerFlowEvent::MenuDismiss{}}});
    }
}

void ListManagerScreenModel::sendEvents(std::vector<ListManagerFlowEvent> events) {
    if (model_ == nullptr) {
        return;
    }
    // Not tied to the screen: the events reach the store even after the sheet has closed.
    runtime::spawn([store = storeObject_, model = model_, screen = QPointer(this),
                    events = std::move(events)]() -> QCoro::Task<void> {
        // Each event is finished before the next one is sent, which the dismiss and rejection pair
        // of confirmRename relies on. The store is tested each time, because other code runs while
        // a send is awaited.
        for (const auto& event : events) {
            if (!store) {
                co_return;
            }
            co_await model->send(event);
        }
        // Read once after the last event. A notice that the store's signal has already brought is
        // dropped by showNotice.
        if (store && screen) {
            screen->showNotice(model->notice());
        }
    });
}

void ListManagerScreenModel::showNotice(
    const std::optional<app_logic::ListManagerNoticeRequest>& request) {
    // The same notice can come through storeNoticeChanged and again from the end of submitCreate
    // or sendEvents. If id 7 was shown by the signal, the later call with id 7 ends here.
    if (!request || lastNoticeID_ == request->id) {
        return;
    }
    lastNoticeID_ = request->id;
    std::string message;
    // Has no default case, so a compiler can warn when a new notice is left without a text.
    switch (request->value) {
        case app_logic::ListManagerNotice::listLimit:
            message = lists::listLimitMessage(locale_);
            break;
        case app_logic::ListManagerNotice::deleteTaskLimit:
            message = lists::deleteTaskLimitMessage(locale_);
            break;
        case app_logic::ListManagerNotice::deleteWithTasksLimit:
            message = lists::deleteWithTasksLimitMessage(locale_);
            break;
        case app_logic::ListManagerNotice::lastListDeleteForbidden:
            message = lists::lastListDeleteForbiddenMessage(locale_);
            break;
        case app_logic::ListManagerNotice::operationFailed:
            message = lists::operationFailedMessage(locale_);
            break;
    }
    if (notices_ != nullptr) {
        notices_->show(std::move(message), l10n::AppShell::Support::dismissLabel(locale_),
                       NoticeTone::error, kNoticeDurationMilliseconds,
                       std::string(ListManagerIdentifiers::notice));
    }
}

void ListManagerScreenModel::storeRowsChanged() {
    rows_.setRows(model_->rows());
    // The delete title, the destination entries and canMoveBeforeDeleting read the rows, so they
    // have to be read again although the flow is unchanged.
    Q_EMIT flowChanged();
}

// Acts only when the id differs from the one observed last. A cleared notice is recorded as no id
// and shows nothing, since showNotice returns on an empty request.
void ListManagerScreenModel::storeNoticeChanged() {
    const auto notice = model_->notice();
    const std::optional<int> id = notice ? std::optional(notice->id) : std::nullopt;
    if (id == observedNoticeID_) {
        return;
    }
    observedNoticeID_ = id;
    showNotice(notice);
}

void ListManagerScreenModel::storeFlowChanged() {
    // Swaps in the new flow and keeps the old one, so the request ids can be compared below.
    const auto previous = std::exchange(observedFlow_, model_->flow());
    // Views update once per loop turn: a stage left and entered again within one dispatch (the
    // too-long rename) keeps the sheet open with its message.
    QTimer::singleShot(0, this, [this] {
        // Looks at the stage as it is when the timer fires, not when the signal came. If the
        // rename stage has been entered again by then, the sheet stays open.
        if (storeObject_ != nullptr && !renameStageList(model_->flow().stage)) {
            setRenamePresented(false);
        }
    });
    Q_EMIT flowChanged();
    Q_EMIT destinationChanged();
    // Compares ids and not stages, so a second request for the same dialog is noticed even if the
    // stage looks the same.
    if (observedFlow_.renameDialogRequestId != previous.renameDialogRequestId) {
        postRequest(Request::rename);
    }
    if (observedFlow_.menuRequestId != previous.menuRequestId) {
        postRequest(Request::menu);
    }
    if (observedFlow_.deleteDialogRequestId != previous.deleteDialogRequestId) {
        postRequest(Request::deleteDialog);
    }
}

// Each kind of request has its own counter, so a menu request does not cancel a rename. Of two
// rename requests in one turn, with the counter at 4, the first holds 5 and the second 6; when the
// first runs, the counter is already 6 and it stops.
void ListManagerScreenModel::postRequest(Request request) {
    int& generation = request == Request::rename ? renameGeneration_
                      : request == Request::menu ? menuGeneration_
                                                 : deleteGeneration_;
    const int current = ++generation;
    // Runs after the current dispatch has ended. With `this` as the context, Qt drops the call if
    // the screen is destroyed first.
    QTimer::singleShot(0, this, [this, request, current] { runRequest(request, current); });
}

void ListManagerScreenModel::runRequest(Request request, int generation) {
    if (storeObject_ == nullptr) {
        return;
    }
    // Asks the model at every use, because setting a property below can run bindings that change
    // the flow.
    const auto flow = [this] { return model_->flow(); };
    switch (request) {
        case Request::rename:
            // A sheet that is already open is left alone, so the name the user has typed is not
            // replaced by the initial value.
            if (generation != renameGeneration_ || !renameStageList(flow().stage) ||
                renamePresented_) {
                return;
            }
            setRenameName(text(flow().rename.initialValue));
            // Setting the name runs the field's bindings; a stage already left opens nothing.
            if (renameStageList(flow().stage)) {
                // Opened only after the name is set, so the sheet starts with the initial value;
                // the focus follows once the sheet is marked as presented.
                setRenamePresented(true);
                setRenameFocused(true);
            }
            return;
        case Request::menu:
            if (generation != menuGeneration_ ||
                !std::holds_alternative<ListManagerFlowStage::Destination>(flow().stage.value)) {
                return;
            }
            // Reset before each opening. An answer left over from the last menu would make
            // destinationClosed skip the dismiss, and the flow would stay in its stage.
            destinationSelected_ = false;
            setDestinationPresented(true);
            return;
        case Request::deleteDialog:
            // Does not ask whether the dialog is already open, since setDeletePresented ignores an
            // unchanged value.
            if (generation == deleteGeneration_ &&
                std::holds_alternative<ListManagerFlowStage::ConfirmDelete>(flow().stage.value)) {
                setDeletePresented(true);
            }
            return;
    }
}

}  // namespace quorla::ui
