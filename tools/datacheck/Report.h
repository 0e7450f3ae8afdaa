#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace datacheck {

class Row;
class Table;

// One finding, printed as "<file>: row <id>: <column>: <what>". File-wide findings use "-" as the id.
struct Problem {
    std::string file;
    std::string id;
    std::string column;
    std::string what;

    std::string Line() const;
};

// Collects findings in the order the checks make them; the same line is kept once.
class Report {
  public:
    void Add(std::string file, std::string id, std::string column, std::string what);
    void Add(const Table& table, const Row& row, std::string column, std::string what);
    void AddTable(const Table& table, std::string column, std::string what);

    const std::vector<Problem>& Problems() const { return problems_; }
    std::vector<std::string> Lines() const;
    bool Empty() const { return problems_.empty(); }
    std::size_t Count() const { return problems_.size(); }

  private:
    std::vector<Problem> problems_;
    std::set<std::string> seen_;
};

}  // namespace datacheck
