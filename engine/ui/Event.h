#pragma once
// A list of listeners invoked in the order they were added (a button's click, a slider's new
// value). Listeners added in code are not copied when a template is instantiated.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

} // namespace engine
