/*
 * Checks the helpers that treat protobuf enumerations as open sets, where a number may arrive that
 * has no name. They work on descriptors, so one function serves every enumeration: it finds the
 * name prefix, looks up a number, lists the declared numbers or makes a rejection code. The small
 * local functions build the expected values independently of the code under test.
 */
#include "RPCContract/OpenEnum.h"

#include <gtest/gtest.h>

#include <cctype>

#include "ContractFiles.h"
#include "taskapp/v1/common.pb.h"
#include "taskapp/v1/contract_enums.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// Both ends are included, so range(0, 2) is {0, 1, 2}; first above last gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// "TaskAppErrorReason" is "TASK_APP_ERROR_REASON".
std::string upperSnakeCase(const std::string& name) {
    std::string result;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can have,
        // hence the unsigned type.
        const auto c = static_cast<unsigned char>(name[i]);
        // An underscore goes only before a capital that follows a non-capital, so a run of
        // capitals stays together: "AIModel" would become "AIMODEL".
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]))) {
            result += '_';
        }
        result += static_cast<char>(std::toupper(c));
    }
    return result;
}

TEST(OpenEnumTest, EveryContractEnumerationIsPrefixedAndStartsWithUnspecified) {
    int enumerations = 0;
    testing::forEachEnum([&](const google::protobuf::EnumDescriptor& type) {
        SCOPED_TRACE(type.full_name());
        ++enumerations;
        const auto prefix = valuePrefix(type);

        EXPECT_EQ(prefix, upperSnakeCase(type.name()) + "_");
        EXPECT_EQ(valueName(type, 0), prefix + "UNSPECIFIED");
        // value(0) is the first value by declaration, not by number, so this requires the zero
        // value to be declared first.
        EXPECT_EQ(type.value(0)->number(), 0);
        for (int i = 0; i < type.value_count(); ++i) {
            EXPECT_TRUE(type.value(i)->name().starts_with(prefix)) << type.value(i)->name();
        }
    });
    // Guards against a walk that visits too little: with no enumerations, the checks in the
    // callback would pass unseen. The number has to change whenever the contract gains or loses an
    // enumeration.
    EXPECT_EQ(enumerations, 35);
}

TEST(OpenEnumTest, RecognisesListedNumbersOnly) {
    const auto& reasons = *v1::TaskAppErrorReason_descriptor();
    const auto& rowItems = *v1::TaskRowDisplayItem_descriptor();

    EXPECT_TRUE(isRecognized(reasons, 0));
    EXPECT_TRUE(isRecognized(reasons, 12));
    EXPECT_FALSE(isRecognized(reasons, 13));
    EXPECT_FALSE(isRecognized(reasons, -1));
    // 4 is a hole between listed numbers (3 and 5 exist), so comparing with the highest number is
    // not enough.
    EXPECT_FALSE(isRecognized(rowItems, 4));
    EXPECT_EQ(valueName(reasons, 2), "TASK_APP_ERROR_REASON_INVALID_ID_TOKEN");
    EXPECT_EQ(valueName(reasons, 13), std::nullopt);
}

TEST(OpenEnumTest, DeclaredCasesFollowTheDeclarationOrder) {
    EXPECT_EQ(declaredNumbers(*v1::TaskAppErrorReason_descriptor()), range(0, 12));
    // Declaration order is not numeric order: 8 stands between 2 and 3. Sorting the numbers would
    // fail here.
    EXPECT_EQ(declaredNumbers(*v1::TaskRowDisplayItem_descriptor()),
              (std::vector<int>{0, 1, 2, 8, 3, 7, 5, 6}));
    // Numbers 9 to 13, 27, 28 and 36 are not declared. The braces {29, 30} make a list of two
    // numbers, not a count and a value.
    EXPECT_EQ(declaredNumbers(*v1::MutationRejectionReason_descriptor()),
              concat({range(0, 8), range(31, 35), {37, 14, 26}, range(15, 25), {29, 30}}));
}

TEST(OpenEnumTest, RejectionCodeIsTheNameWithoutPrefixOrUnknown) {
    const auto& task = *v1::MutationRejectionReason_descriptor();
    const auto& list = *v1::ListMutationRejectionReason_descriptor();
    const struct {
        const char* name;
        const google::protobuf::EnumDescriptor& type;
        int number;
        const char* code;
    } cases[] = {
        {"task not found", task, 2, "TASK_NOT_FOUND"},
        {"task list locked", task, 37, "LIST_LOCKED"},
        {"task unspecified", task, 0, "UNKNOWN"},
        {"task gap 11", task, 11, "UNKNOWN"},
        {"task gap 28", task, 28, "UNKNOWN"},
        {"task negative", task, -3, "UNKNOWN"},
        {"last list", list, 12, "LAST_LIST_DELETE_FORBIDDEN"},
        {"list locked", list, 14, "LIST_LOCKED"},
        {"list gap 8", list, 8, "UNKNOWN"},
        {"list beyond the last", list, 18, "UNKNOWN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rejectionCode(c.type, c.number), c.code);
    }
}

TEST(OpenEnumTest, ListLockedTakesTheNumbersOfTheAttachmentUploadEnumerations) {
    // The same reason has a different number in each enumeration, here 17 and 22, so a number
    // means nothing without its type.
    EXPECT_EQ(valueName(*v1::PrepareAttachmentUploadRejectionReason_descriptor(), 17),
              "PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED");
    EXPECT_EQ(valueName(*v1::CompleteAttachmentUploadRejectionReason_descriptor(), 22),
              "COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED");
}

}  // namespace
}  // namespace quorla::rpc_contract
