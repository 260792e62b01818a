// Weak references to scene objects and components: they read as none once the target is destroyed.
#pragma once

#include <memory>

namespace platform {

// Held by every object that handles may point at; dropping it turns all handles to none.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<const void> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, std::weak_ptr<const void> life) : target_(target), life_(std::move(life)) {}

    // Handles convert along the class hierarchy like pointers do.
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : target_(other.target_), life_(other.life_) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    // Same target, whether alive or not.
    friend bool operator==(const Handle& a, const Handle& b) { return a.target_ == b.target_; }

private:
    template <typename U>
    friend class Handle;
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace platform
