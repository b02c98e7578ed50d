#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "vcl/Object.h"

namespace vcl {

// A notification: a callback called with a sender, either an object's method bound to that
// object or any small callable. Copying one never allocates, so events can be saved and put
// back on a hot path.
class TNotifyEvent {
public:
    TNotifyEvent() = default;

    template <class T, class Base>
    requires std::is_base_of_v<Base, T> TNotifyEvent(T* Object,
                                                     void (Base::*Method)(TObject* Sender))
        : TNotifyEvent([Object, Method](TObject* Sender) { (Object->*Method)(Sender); }) {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TNotifyEvent> &&
             std::is_invocable_v<const F&, TObject*>) TNotifyEvent(F Callable) {
        static_assert(sizeof(F) <= kStorage && alignof(F) <= alignof(std::max_align_t),
                      "the callable is too large for a notification");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a notification holds plain data only: capture pointers and values");
        ::new (static_cast<void*>(storage_)) F(std::move(Callable));
        invoke_ = [](const void* Storage, TObject* Sender) {
            (*static_cast<const F*>(Storage))(Sender);
        };
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    // Calls the bound callback; an empty notification is not called.
    void operator()(TObject* Sender) const {
        if (invoke_ != nullptr) {
            invoke_(storage_, Sender);
        }
    }

private:
    static constexpr std::size_t kStorage = 32;
    alignas(std::max_align_t) unsigned char storage_[kStorage] = {};
    void (*invoke_)(const void*, TObject*) = nullptr;
};

}  // namespace vcl
