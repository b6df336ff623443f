// The descriptor set written by the build is what a peer loads the service from; it must describe
// exactly the contract compiled into this library.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include <fstream>
#include <sstream>

#include "RPCContract/MethodPaths.h"

namespace quorla::rpc_contract {
namespace {

google::protobuf::FileDescriptorSet readDescriptorSet() {
    // Binary mode keeps the serialized bytes free of newline translation.
    std::ifstream file(QUORLA_TASKAPP_DESCRIPTOR_SET, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    google::protobuf::FileDescriptorSet set;
    // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value. A
    // file that cannot be opened yields no bytes, which parse as an empty set; the service lookup
    // in the test then fails.
    EXPECT_TRUE(set.ParseFromString(bytes.str()));
    return set;
}

TEST(DescriptorSetTest, HoldsEveryContractFileAsCompiledWithItsImports) {
    const auto set = readDescriptorSet();
    // A fresh pool knows nothing of the compiled files, so everything must come from the set
    // itself.
    google::protobuf::DescriptorPool pool;
    for (const auto& file : set.file()) {
        SCOPED_TRACE(file.name());
        const auto* compiled =
            google::protobuf::DescriptorPool::generated_pool()->FindFileByName(file.name());
        ASSERT_NE(compiled, nullptr);
        google::protobuf::FileDescriptorProto expected;
        compiled->CopyTo(&expected);
        // CopyTo leaves out JSON names, so they are added separately to match the set's contents.
        compiled->CopyJsonNameTo(&expected);

        // Imports from other packages need only be present and buildable; their bytes are not
        // compared.
        if (file.package() == "taskapp.v1") {
            EXPECT_EQ(file.SerializeAsString(), expected.SerializeAsString());
        }
        // Building fails if an import is not in the pool yet, so the set must list each file after
        // its dependencies.
        EXPECT_NE(pool.BuildFile(file), nullptr);
    }

    const auto* service = pool.FindServiceByName(std::string(kTaskAppServiceName));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(service->method_count()), taskAppMethodPaths().size());
}

}  // namespace
}  // namespace quorla::rpc_contract
