#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace vcl {

// An event: a callback that is either an object's method bound to that object or any small
// callable. It holds its callable in place, so copying one never allocates and events can be
// saved and put back on a hot path. An empty event does nothing when called.
template <class... Args>
class TEvent {
public:
    TEvent() = default;

    template <class T, class Base>
    requires std::is_base_of_v<Base, T> TEvent(T* Object, void (Base::*Method)(Args...))
        : TEvent([Object, Method](Args... Arguments) {
              (Object->*Method)(std::forward<Args>(Arguments)...);
          }) {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TEvent> &&
             std::is_invocable_v<const F&, Args...>) TEvent(F Callable) {
        static_assert(sizeof(F) <= kStorage && alignof(F) <= kAlignment,
                      "the callable is too large for an event");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "an event holds plain data only: capture pointers and values");
        ::new (static_cast<void*>(storage_)) F(std::move(Callable));
        invoke_ = [](const void* Storage, Args... Arguments) {
            (*static_cast<const F*>(Storage))(std::forward<Args>(Arguments)...);
        };
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    void operator()(Args... Arguments) const {
        if (invoke_ != nullptr) {
            invoke_(storage_, std::forward<Args>(Arguments)...);
        }
    }

private:
    static constexpr std::size_t kStorage = 32;
    // Not std::max_align_t's: on 32-bit MinGW its alignment depends on which C headers came
    // first, which gave events two layouts, and every class holding one two sizes.
    static constexpr std::size_t kAlignment = 16;
    alignas(kAlignment) unsigned char storage_[kStorage] = {};
    void (*invoke_)(const void*, Args...) = nullptr;
};

}  // namespace vcl
