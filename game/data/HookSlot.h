#pragma once
// One callback slot of a hooks struct (game/<subsystem>/<Name>Hooks.h). A later subsystem fills
// the slot while its object exists and empties it when that goes; an earlier one calls it. Calling
// an empty slot does nothing and gives a value-initialised result (nullptr, false, 0, an empty
// optional), so every call checks its slot and "nobody there" reads as "nothing to do".
#include <functional>
#include <type_traits>
#include <utility>

template <class Signature> class HookSlot;

template <class R, class... Args> class HookSlot<R(Args...)> {
public:
    HookSlot() = default;
    HookSlot& operator=(std::nullptr_t) {
        fn = nullptr;
        return *this;
    }
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...> HookSlot& operator=(F&& f) {
        fn = std::forward<F>(f);
        return *this;
    }

    // Whether the slot is filled.
    explicit operator bool() const { return static_cast<bool>(fn); }

    R operator()(Args... args) const {
        if (!fn) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> fn;
};
