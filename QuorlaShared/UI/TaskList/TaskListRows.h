// A list page's rows, held once however many copies of the page there are: the host hands its
// pages to the screen on every update, and a long list must not be copied each time.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "UI/TaskList/TaskListRow.h"

namespace quorla::ui {

// Copies share the rows; a change made through `edit` copies them first when another holder
// shares them, so it never shows in another copy.
class TaskListRows {
public:
    TaskListRows() = default;
    // Implicit: a page's rows are made as a vector and handed over.
    TaskListRows(std::vector<TaskListRow> rows)
        : rows_(rows.empty() ? nullptr
                             : std::make_shared<std::vector<TaskListRow>>(std::move(rows))) {}
    TaskListRows(std::initializer_list<TaskListRow> rows)
        : TaskListRows(std::vector<TaskListRow>(rows)) {}

    [[nodiscard]] const std::vector<TaskListRow>& rows() const {
        static const std::vector<TaskListRow> none;
        return rows_ ? *rows_ : none;
    }
    [[nodiscard]] auto begin() const { return rows().begin(); }
    [[nodiscard]] auto end() const { return rows().end(); }
    [[nodiscard]] std::size_t size() const { return rows().size(); }
    [[nodiscard]] bool empty() const { return rows().empty(); }
    [[nodiscard]] const TaskListRow& operator[](std::size_t at) const { return rows()[at]; }
    [[nodiscard]] const TaskListRow& front() const { return rows().front(); }
    [[nodiscard]] const TaskListRow& back() const { return rows().back(); }

    // The rows to change in place, this copy's own.
    std::vector<TaskListRow>& edit() {
        if (!rows_) {
            rows_ = std::make_shared<std::vector<TaskListRow>>();
        } else if (rows_.use_count() > 1) {
            rows_ = std::make_shared<std::vector<TaskListRow>>(*rows_);
        }
        return *rows_;
    }
    // Puts `row` in at `at`, or takes out the row there, in this copy alone: shared rows are
    // copied once around the place, never copied whole and then grown or shifted again.
    void insert(std::size_t at, TaskListRow row) {
        const auto place = static_cast<std::ptrdiff_t>(at);
        if (!rows_ || rows_.use_count() == 1) {
            std::vector<TaskListRow>& own = edit();
            own.insert(own.begin() + place, std::move(row));
            return;
        }
        auto copy = std::make_shared<std::vector<TaskListRow>>();
        copy->reserve(rows_->size() + 1);
        copy->insert(copy->end(), rows_->begin(), rows_->begin() + place);
        copy->push_back(std::move(row));
        copy->insert(copy->end(), rows_->begin() + place, rows_->end());
        rows_ = std::move(copy);
    }
    void erase(std::size_t at) {
        const auto place = static_cast<std::ptrdiff_t>(at);
        if (rows_.use_count() == 1) {
            rows_->erase(rows_->begin() + place);
            return;
        }
        auto copy = std::make_shared<std::vector<TaskListRow>>();
        copy->reserve(rows_->size() - 1);
        copy->insert(copy->end(), rows_->begin(), rows_->begin() + place);
        copy->insert(copy->end(), rows_->begin() + place + 1, rows_->end());
        rows_ = std::move(copy);
    }

    bool operator==(const TaskListRows& other) const {
        return rows_ == other.rows_ || rows() == other.rows();
    }

private:
    std::shared_ptr<std::vector<TaskListRow>> rows_;
};

}  // namespace quorla::ui
