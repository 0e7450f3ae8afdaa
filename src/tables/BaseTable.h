#pragma once

namespace Game {

// Every row and every table container: the row key and the hook a container fills itself in.
class BaseTable {
  public:
    virtual ~BaseTable() = default;
    virtual void Init() {}

    int Id = 0;
};

}  // namespace Game
