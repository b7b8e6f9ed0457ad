#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Component(other), alpha(other.alpha), interactable(other.interactable),
      blocksRaycasts(other.blocksRaycasts), ignoreParentGroups(other.ignoreParentGroups) {}

void CanvasGroup::OnEnable() {
    RectTransform* rt = AsRect(&transform());
    if (!rt || rt->group_) return; // one group per object counts
    rt->group_ = this;
    registeredOn_ = rt;
}

void CanvasGroup::OnDisable() {
    if (registeredOn_ && registeredOn_->group_ == this) registeredOn_->group_ = nullptr;
    registeredOn_ = nullptr;
}

namespace {
// Live objects carry their group on the RectTransform; inactive ones are looked up, so that
// asking about a hidden panel gives the same answer it will have once shown.
const CanvasGroup* GroupOn(const Transform& t) {
    const GameObject& o = t.gameObject();
    if (o.activeInHierarchy())
        if (const RectTransform* rt = AsRect(&t)) return rt->liveCanvasGroup();
    const CanvasGroup* g = o.GetComponent<CanvasGroup>();
    return g && g->enabled() ? g : nullptr;
}
} // namespace

bool CanvasGroup::AllowsInteraction(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent()) {
        const CanvasGroup* g = GroupOn(*t);
        if (!g) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

} // namespace engine
