// The holder of a draw-game plug-in's game object: nothing until the first
// user asks, then one object for the rest of the load. The game's
// constructor reads its draw history, so a call that needs no game reads
// no file. A game that could not be made (its history could not be read,
// which was told then) is not tried again in the same load: every later
// request raises the same error, and tells nothing more.
#pragma once

#include <exception>
#include <memory>

namespace vorn {

template <typename T>
class TPointerProvider {
public:
    TPointerProvider() = default;
    TPointerProvider(const TPointerProvider&) = delete;
    TPointerProvider& operator=(const TPointerProvider&) = delete;

    // The game, made on the first request; raises what that making raised.
    T* Get() {
        if (failure_) std::rethrow_exception(failure_);
        if (!held_) {
            try {
                held_ = std::make_unique<T>();
            } catch (...) {
                failure_ = std::current_exception();
                throw;
            }
        }
        return held_.get();
    }
    // The game when one was made, otherwise null; makes nothing.
    T* Held() const { return held_.get(); }
    // Deletes the game, if any, and forgets a failure; the next request
    // makes a new one.
    void Release() {
        failure_ = nullptr;
        held_.reset();
    }

private:
    std::unique_ptr<T> held_;
    std::exception_ptr failure_;
};

}  // namespace vorn
