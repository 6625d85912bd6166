// The holder of a draw-game plug-in's game object: nothing until the first
// user asks, then one object for the rest of the load. The game's
// constructor reads its draw history, so a call that needs no game reads
// no file.
#pragma once

#include <memory>

namespace vorn {

template <typename T>
class TPointerProvider {
public:
    TPointerProvider() = default;
    TPointerProvider(const TPointerProvider&) = delete;
    TPointerProvider& operator=(const TPointerProvider&) = delete;

    // The game, made on the first request.
    T* Get() {
        if (!held_) held_ = std::make_unique<T>();
        return held_.get();
    }
    // The game when one was made, otherwise null; makes nothing.
    T* Held() const { return held_.get(); }
    // Deletes the game, if any; the next request makes a new one.
    void Release() { held_.reset(); }

private:
    std::unique_ptr<T> held_;
};

}  // namespace vorn
