#pragma once

#include "core/Lifecycle.h"
#include "world/injection/Injectable.h"

namespace Game {

class BaseTable;

// The data side of a battle object, keyed by an int guid that is unique for the life of the process.
class Model : public Disposable, public Injection::Injectable {
  public:
    explicit Model(int guid) : guid(guid) {}
    ~Model() override = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    int Guid() const { return guid; }
    virtual bool Disposed() const = 0;
    virtual void SetDisposed(bool disposed) = 0;
    virtual void Init() = 0;
    void Dispose() override = 0;

  protected:
    int guid;
};

// What a model is made from: its table row, plus whatever a subclass adds.
class ModelInitPropBase {
  public:
    explicit ModelInitPropBase(const BaseTable* table) : table(table) {}
    virtual ~ModelInitPropBase() = default;
    const BaseTable* Table() const { return table; }

  private:
    const BaseTable* table;
};

}  // namespace Game
