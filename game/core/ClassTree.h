#pragma once
// The class tree over a class catalogue: the root, each class's children in catalogue order,
// its parent, and lookup by asset name. Built once from the catalogue, so the searches of a
// level-up neither walk the catalogue nor allocate.

#include "game/core/BaseUpgrade.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace polytank {

class ClassTree {
public:
    /// Indexes `classes` in place. The tree refers to the records, so it is built again
    /// whenever the vector changes (a copy of a tree still refers to the original records).
    void Build(std::vector<BaseUpgrade>& classes);

    /// The first class with an empty parent, else the first class; none when empty.
    BaseUpgrade* Root() const;
    /// The classes whose parent is `bu`'s asset name, in catalogue order; empty for none or a
    /// leaf. The list stays valid until the tree is built again.
    const std::vector<BaseUpgrade*>& Children(const BaseUpgrade* bu) const;
    /// The first class named as `bu`'s parent, or none (for none, the root, or a parent that
    /// names no class).
    BaseUpgrade* Parent(const BaseUpgrade* bu) const;
    /// The first class with this asset name, or none.
    BaseUpgrade* Find(std::string_view name) const;
    /// True when the tree indexes exactly the records of `classes`, in order (a costly check
    /// for the validation build: a catalogue changed after its tree was built).
    bool Indexes(const std::vector<BaseUpgrade>& classes) const;
    /// Number of classes indexed.
    std::size_t size() const { return classes_.size(); }

private:
    std::vector<BaseUpgrade*> classes_;                        // catalogue order
    std::unordered_map<std::string_view, std::size_t> byName_; // first class of each name
    // Every class under the parent name it gives, in catalogue order: the children of any
    // class with that name, inside the catalogue or not.
    std::unordered_map<std::string_view, std::vector<BaseUpgrade*>> byParent_;
    std::vector<BaseUpgrade*> noClasses_;
};

} // namespace polytank
