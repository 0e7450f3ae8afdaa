/*
 * Turns findings into lines of text and stores them in the order they come. The forms that take a
 * table both end in the one that takes plain strings, so repeats are dropped in a single place.
 */
#include "Report.h"

#include <utility>

#include "DataSet.h"

namespace datacheck {

std::string Problem::Line() const {
    return file + ": row " + id + ": " + column + ": " + what;
}

void Report::Add(std::string file, std::string id, std::string column, std::string what) {
    Problem p{std::move(file), std::move(id), std::move(column), std::move(what)};
    // The line is built before p is moved from, and insert's second value is false if the same
    // text was added before.
    if (seen_.insert(p.Line()).second) {
        problems_.push_back(std::move(p));
    }
}

void Report::Add(const Table& table, const Row& row, std::string column, std::string what) {
    Add(table.File(), std::to_string(row.Id()), std::move(column), std::move(what));
}

void Report::AddTable(const Table& table, std::string column, std::string what) {
    Add(table.File(), "-", std::move(column), std::move(what));
}

std::vector<std::string> Report::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(problems_.size());
    for (const Problem& p : problems_) {
        lines.push_back(p.Line());
    }
    return lines;
}

}  // namespace datacheck
