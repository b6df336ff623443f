#include "LocalServer/testing/InProcessLocalServer.h"

#include <stdexcept>

namespace quorla::local_server::testing {

InProcessLocalServer::InProcessLocalServer(LocalServerSettings settings)
    : settings_(std::move(settings)) {
    if (!folder_.isValid()) {
        throw std::runtime_error("no temporary folder for the server");
    }
    if (settings_.dataFolder.empty()) {
        settings_.dataFolder = std::filesystem::path(folder_.path().toStdString()) / "data";
    }
    start();
}

InProcessLocalServer::~InProcessLocalServer() {
    stop();
    deadlines_.cancelSleepers();
}

void InProcessLocalServer::start() {
    server_ = std::make_unique<LocalServer>(settings_, clock_, deadlines_);
    port_ = server_->port();
    documentsPort_ = server_->documentsPort();
    assetsPort_ = server_->assetsPort();
}

void InProcessLocalServer::stop() {
    server_.reset();
}

void InProcessLocalServer::restart() {
    stop();
    settings_.port = port_;
    settings_.documentsPort = documentsPort_;
    settings_.assetsPort = assetsPort_;
    start();
}

}  // namespace quorla::local_server::testing
