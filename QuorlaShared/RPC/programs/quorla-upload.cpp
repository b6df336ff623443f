// The uploader process that each background AI upload task runs.
#include "RPC/BackgroundUpload/BackgroundUploader.h"

int main(int argc, char** argv) {
    return quorla::rpc::runBackgroundUploader(argc, argv);
}
