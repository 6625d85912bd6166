// A pointer with a shared reference count: copies share the object, the
// last one to go releases it.
#pragma once

#include <cstdint>
#include <utility>

namespace vorn {

// What the last handle does with the object before deleting it; nothing by
// default. The gamble data handle frees the blob's bytes here.
template <typename T>
struct TRefCountedRelease {
    static void Release(T&) noexcept {}
};

template <typename T>
class TRefCountedHandle {
public:
    // Takes the object over, with a count of 1.
    explicit TRefCountedHandle(T* object) : Ptr(object), RefCount(new int32_t(1)) {}
    TRefCountedHandle(const TRefCountedHandle& other) noexcept : Ptr(other.Ptr), RefCount(other.RefCount) {
        if (RefCount) ++*RefCount;
    }
    TRefCountedHandle(TRefCountedHandle&& other) noexcept
        : Ptr(std::exchange(other.Ptr, nullptr)), RefCount(std::exchange(other.RefCount, nullptr)) {}
    TRefCountedHandle& operator=(const TRefCountedHandle& other) noexcept {
        if (RefCount != other.RefCount) {
            if (other.RefCount) ++*other.RefCount;
            Release();
            Ptr = other.Ptr;
            RefCount = other.RefCount;
        }
        return *this;
    }
    TRefCountedHandle& operator=(TRefCountedHandle&& other) noexcept {
        if (this != &other) {
            Release();
            Ptr = std::exchange(other.Ptr, nullptr);
            RefCount = std::exchange(other.RefCount, nullptr);
        }
        return *this;
    }
    ~TRefCountedHandle() { Release(); }

    T* Get() const { return Ptr; }
    T* operator->() const { return Ptr; }
    T& operator*() const { return *Ptr; }
    // How many handles share the object (0 for a moved-from handle).
    int32_t Count() const { return RefCount ? *RefCount : 0; }
    bool IsLast() const { return Count() == 1; }

private:
    void Release() noexcept {
        if (!RefCount) return;
        if (--*RefCount == 0) {
            if (Ptr) TRefCountedRelease<T>::Release(*Ptr);
            delete Ptr;
            delete RefCount;
        }
        Ptr = nullptr;
        RefCount = nullptr;
    }

    T* Ptr = nullptr;
    int32_t* RefCount = nullptr;
};

}  // namespace vorn
