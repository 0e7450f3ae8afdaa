#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of scene objects and components. Its life token lets handles tell a live object from a freed
// one whose address may have been reused.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeToken() const { return life_; }
    // Destroy was asked for; the object is freed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

  protected:
    void MarkDestroyed() { destroyed_ = true; }

  private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
    bool destroyed_ = false;
};

// A handle that yields nullptr once its object is freed (never a recycled one at the same address).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p)
            life_ = p->LifeToken();
    }
    T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    // Alive and not waiting to be destroyed at the end of this frame.
    T* GetLive() const {
        T* p = Get();
        return (p && !p->IsDestroyed()) ? p : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
