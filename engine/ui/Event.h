#pragma once
// A list of listeners invoked in the order they were added (a button's click, a slider's new
// value). Listeners added in code are not copied when a template is instantiated. A listener
// may add listeners or remove them all while the event runs: the change applies once the
// outermost Invoke returns, so no running listener is moved or destroyed under itself.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    /// Adds a listener (called after the ones already there).
    void AddListener(std::function<void(Args...)> f) {
        if (invoking_ > 0)
            pending_.push_back(std::move(f));
        else
            listeners_.push_back(std::move(f));
    }
    /// Removes every listener, including ones added during the current Invoke.
    void RemoveAllListeners() {
        pending_.clear();
        if (invoking_ > 0)
            clearRequested_ = true;
        else
            listeners_.clear();
    }
    std::size_t listenerCount() const { return (clearRequested_ ? 0 : listeners_.size()) + pending_.size(); }
    /// Calls every listener with `args`.
    void Invoke(Args... args) const {
        ++invoking_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n && !clearRequested_; ++i)
            listeners_[i](args...);
        if (--invoking_ == 0) ApplyPending();
    }

private:
    void ApplyPending() const {
        if (clearRequested_) {
            listeners_.clear();
            clearRequested_ = false;
        }
        for (auto& f : pending_)
            listeners_.push_back(std::move(f));
        pending_.clear();
    }

    // Mutable so that Invoke stays const while deferring changes made by listeners.
    mutable std::vector<std::function<void(Args...)>> listeners_;
    mutable std::vector<std::function<void(Args...)>> pending_;
    mutable int invoking_ = 0;
    mutable bool clearRequested_ = false;
};

} // namespace engine
