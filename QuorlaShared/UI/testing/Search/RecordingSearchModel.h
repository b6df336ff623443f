// A search model for the search screen's tests: it records what the screen asks and passes it on
// to the real store, or answers with a result the test sets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "AppComposition/Search/SearchStore.h"
#include "AppLogic/TaskList/SearchModel.h"

namespace quorla::ui::testing {

// A search model that records what the screen asks of it and passes it on to `inner`, the real
// store, or, without one, answers with the result the test sets.
class RecordingSearchModel final : public QObject, public app_logic::SearchModel {
    Q_OBJECT

public:
    explicit RecordingSearchModel(app_composition::SearchStore* inner = nullptr);

    [[nodiscard]] const std::string& query() const override {
        return inner_ != nullptr ? inner_->query() : query_;
    }
    [[nodiscard]] const app_logic::TaskSearchResultState& result() const override {
        return inner_ != nullptr ? inner_->result() : result_;
    }
    [[nodiscard]] bool moreToShow() const override {
        return inner_ != nullptr ? inner_->moreToShow() : false;
    }
    void setQuery(std::string query) override {
        queries.push_back(query);
        if (inner_ != nullptr) {
            inner_->setQuery(std::move(query));
        } else {
            query_ = std::move(query);
            Q_EMIT stateChanged();
        }
    }
    void start() override {
        ++starts;
        if (inner_ != nullptr) {
            inner_->start();
        }
    }
    void stop() override {
        ++stops;
        if (inner_ != nullptr) {
            inner_->stop();
        }
    }
    void retry() override {
        ++retries;
        if (inner_ != nullptr) {
            inner_->retry();
        }
    }
    void showMore() override {
        ++showMores;
        if (inner_ != nullptr) {
            inner_->showMore();
        }
    }
    void setResult(app_logic::TaskSearchResultState result) {
        result_ = std::move(result);
        Q_EMIT stateChanged();
    }

    std::vector<std::string> queries;
    int starts = 0;
    int stops = 0;
    int retries = 0;
    int showMores = 0;

Q_SIGNALS:
    void stateChanged();

private:
    app_composition::SearchStore* inner_;
    std::string query_;
    app_logic::TaskSearchResultState result_;
};

}  // namespace quorla::ui::testing
