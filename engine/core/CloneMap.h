#pragma once
// Maps the objects and components of a template to their copies while it is instantiated, so
// that a copied component's references into its own template point at the new copies.
// References to anything outside the template stay as they are.

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

class CloneMap {
public:
    void Add(const GameObject* from, GameObject* to) { objects_[from] = to; }
    void Add(const Component* from, Component* to) { components_[from] = to; }

    /// Replaces `p` by its copy when it points into the copied template.
    template <class T> void Remap(T*& p) const {
        if (!p) return;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            auto it = objects_.find(p);
            if (it != objects_.end()) p = static_cast<T*>(it->second);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "only objects and components are remapped");
            auto it = components_.find(static_cast<const Component*>(p));
            if (it != components_.end()) p = static_cast<T*>(it->second);
        }
    }
    template <class T> void Remap(std::vector<T*>& v) const {
        for (T*& p : v)
            Remap(p);
    }
    template <class T> T* Map(T* p) const {
        Remap(p);
        return p;
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

} // namespace engine
