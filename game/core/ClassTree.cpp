/*
 * Indexes a catalogue by name and by parent name, so lookups need no scan. Build must run first,
 * and the indexed vector must outlive the tree unchanged, because the tree stores pointers to its
 * records and string views of their names.
 */
#include "game/core/ClassTree.h"

namespace polytank {

void ClassTree::Build(std::vector<BaseUpgrade>& classes) {
    classes_.clear();
    byName_.clear();
    byParent_.clear();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        classes_.push_back(&classes[i]);
        byName_.emplace(classes[i].name, i); // the first of a name wins, as every search's order
        // Roots gather under the empty name; a parent not yet seen, or in no record, still gets
        // its list.
        byParent_[classes[i].parent].push_back(&classes[i]);
    }
}

bool ClassTree::Indexes(const std::vector<BaseUpgrade>& classes) const {
    if (classes.size() != classes_.size()) return false;
    // Compares addresses, not contents, so a reallocated vector with equal records is rejected.
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes_[i] != &classes[i]) return false;
    return true;
}

BaseUpgrade* ClassTree::Root() const {
    for (BaseUpgrade* bu : classes_)
        if (bu->parent.empty()) return bu;
    return classes_.empty() ? nullptr : classes_.front();
}

const std::vector<BaseUpgrade*>& ClassTree::Children(const BaseUpgrade* bu) const {
    if (!bu) return noClasses_;
    auto it = byParent_.find(bu->name);
    return it == byParent_.end() ? noClasses_ : it->second;
}

BaseUpgrade* ClassTree::Parent(const BaseUpgrade* bu) const {
    if (!bu || bu->parent.empty()) return nullptr;
    return Find(bu->parent);
}

BaseUpgrade* ClassTree::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : classes_[it->second];
}

} // namespace polytank
