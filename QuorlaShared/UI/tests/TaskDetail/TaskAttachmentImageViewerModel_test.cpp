/*
 * Exercises the viewer's model without any view: which item is current, when a full image is
 * loaded, what sharing opens and how the loaders are built. The loading test uses a held loader,
 * which records what is asked and ends a load when the test answers it, so requests can overlap or
 * finish late in a fixed order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskAttachmentImageViewerModel.h"
#include "UI/testing/TaskDetail/RecordingTaskAttachmentActions.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace image_viewer_model_test {

using IDs = std::vector<std::string>;

// The pixels are left unset; the tests tell pictures apart by their width.
SharedImage pictureOf(int width) {
    return SharedImage(std::make_shared<QImage>(width, 10, QImage::Format_RGB32));
}

// A loader whose loads end when the test answers them, in the order asked.
struct HeldLoader {
    IDs asked;
    std::vector<runtime::Promise<SharedImage>> answers;

    TaskAttachmentImageViewerModel::Loader loader() {
        // The loader keeps a pointer to this struct, so the struct must outlive the model that
        // uses it.
        return [this](std::string id) -> QCoro::Task<SharedImage> {
            asked.push_back(id);
            runtime::Promise<SharedImage> answer;
            // The stored copy and the local promise share one state: resolving the copy in
            // answer() ends the wait below.
            answers.push_back(answer);
            co_return co_await answer.wait();
        };
    }
    void answer(std::size_t index, const SharedImage& image) {
        answers.at(index).resolve(image);
        runtime::runUntilIdle();
    }
};

std::vector<TaskAttachmentImageViewerItem> viewerItemsAC() {
    return {{.id = "a", .fileName = "a.jpg", .thumbnail = pictureOf(1)},
            {.id = "c", .fileName = "c.png"}};
}

TEST(TaskAttachmentImageViewerModelTest, TheCurrentItemIsTheSelectedOneElseTheFirst) {
    TaskAttachmentImageViewerModel model;
    EXPECT_EQ(model.currentItem(), nullptr);
    EXPECT_EQ(model.title(), QString());
    EXPECT_EQ(model.currentIndex(), -1);

    model.setItems(viewerItemsAC());
    model.setSelection(QStringLiteral("c"));
    EXPECT_EQ(model.title(), QStringLiteral("c.png"));
    EXPECT_EQ(model.currentIndex(), 1);
    // An unknown identifier falls back to the first item, whereas an empty list gives a null item,
    // an empty title and index -1.
    model.setSelection(QStringLiteral("x"));
    EXPECT_EQ(model.title(), QStringLiteral("a.jpg")) << "no such item: the first";
    EXPECT_EQ(model.currentItem()->id, "a");
}

// The answers are numbered by request: 0 is a, 1 is the first c and 2 is the second c. A load that
// is under way or has given an image blocks another; an empty result does not, so c can be tried
// again.
TEST(TaskAttachmentImageViewerModelTest, EachItemIsLoadedOnceAndANoneIsAskedAgain) {
    HeldLoader held;
    TaskAttachmentImageViewerModel model;
    model.setItems(viewerItemsAC());
    model.setLoader(held.loader());

    model.pageAppeared(QStringLiteral("a"));
    runtime::runUntilIdle();
    model.pageAppeared(QStringLiteral("a"));
    runtime::runUntilIdle();
    EXPECT_EQ(held.asked, IDs{"a"}) << "one load while one is coming";
    const SharedImage full = pictureOf(400);
    held.answer(0, full);
    model.pageAppeared(QStringLiteral("c"));
    runtime::runUntilIdle();
    model.pageAppeared(QStringLiteral("a"));
    runtime::runUntilIdle();
    EXPECT_EQ(held.asked, (IDs{"a", "c"})) << "a, c, a: once per item";
    EXPECT_EQ(model.images().at("a"), full);

    held.answer(1, SharedImage());
    EXPECT_FALSE(model.images().contains("c")) << "none leaves nothing";
    model.pageAppeared(QStringLiteral("c"));
    runtime::runUntilIdle();
    EXPECT_EQ(held.asked, (IDs{"a", "c", "c"})) << "asked again when it next appears";

    // The page went (the viewer moved on); its late image is still kept.
    model.setSelection(QStringLiteral("a"));
    held.answer(2, full);
    EXPECT_EQ(model.images().at("c"), full);
    // The view reads the images through this property, so the map must carry the same image under
    // the same identifier.
    EXPECT_EQ(model.property("images").toMap().value(QStringLiteral("c")).value<SharedImage>(),
              full);
}

TEST(TaskAttachmentImageViewerModelTest, ShareOpensTheCurrentItemFromTheCapturedAnchor) {
    testing::RecordingTaskAttachmentActions actions;
    TaskAttachmentImageViewerModel model;
    model.share(&actions);
    runtime::runUntilIdle();
    EXPECT_TRUE(actions.calls.empty()) << "no item";

    model.setItems(viewerItemsAC());
    model.setSelection(QStringLiteral("c"));
    // Without actions nothing is opened, so the single "open c" below comes from the second call.
    model.share(nullptr);
    runtime::runUntilIdle();
    model.share(&actions);
    runtime::runUntilIdle();
    EXPECT_EQ(actions.calls, IDs{"open c"});
    ASSERT_EQ(actions.openedFrom.size(), 1U);
}

TEST(TaskAttachmentImageViewerModelTest, TheLoadersAskTheActionsOrTheOneFunction) {
    testing::RecordingTaskAttachmentActions actions;
    const SharedImage picture = pictureOf(8);
    actions.viewerImages["a"] = picture;
    const auto fromActions = TaskAttachmentImageViewerModel::actionsLoader(&actions);
    EXPECT_EQ(runtime::runToCompletion(fromActions("a")), picture);
    // The actions hold no picture for b, so the request is recorded and gives a null image. Null
    // actions give a null image as well.
    EXPECT_TRUE(runtime::runToCompletion(fromActions("b")).isNull());
    EXPECT_EQ(actions.calls, (IDs{"viewerImage a", "viewerImage b"}));
    EXPECT_TRUE(
        runtime::runToCompletion(TaskAttachmentImageViewerModel::actionsLoader(nullptr)("a"))
            .isNull());
    const auto single = TaskAttachmentImageViewerModel::singleLoader(
        [picture]() -> QCoro::Task<SharedImage> { co_return picture; });
    // The single loader ignores the identifier it is asked for.
    EXPECT_EQ(runtime::runToCompletion(single("anything")), picture);
}

}  // namespace image_viewer_model_test
}  // namespace quorla::ui
