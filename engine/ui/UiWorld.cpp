#include "engine/ui/UiWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Handlers are found on objects with a RectTransform only: those tell the world when they go
// inactive (RectTransform::OnDisable), so a pointer never keeps a target that is gone.
template <class H> bool HasHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

template <class H> GameObject* FindHandler(GameObject* hit) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t && AsRect(t); t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls `call` on every live component of `target` implementing H. Indexes are re-read on each
// step because a handler may add components; a component switched off by an earlier handler
// of the same event is skipped.
template <class H, class F> void Dispatch(GameObject* target, F&& call) {
    if (!target) return;
    const auto& comps = target->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (H* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) call(*h, *c);
    }
}

// What rect() finds by walking up to the root again, from the parent's rectangle in hand: a
// pass over the tree then costs its size, not its size times its depth.
UiRect RectIn(const RectTransform& rt, const UiRect& parentRect) {
    if (rt.isRoot()) return rt.rect();
    const Vector2 size = parentRect.size() * (rt.anchorMax() - rt.anchorMin()) + rt.sizeDelta();
    return {-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
}

bool SameBits(const UiRect& a, const UiRect& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameOrBelow(const GameObject* o, const GameObject* ancestor) {
    return o && ancestor && o->transform().IsChildOf(ancestor->transform());
}

} // namespace

UiWorld::UiWorld() {
    canvases_.reserve(8);
    graphics_.reserve(256);
    pointers_.reserve(16);
}

UiWorld::~UiWorld() = default;

// ---- Registration ---------------------------------------------------------------------------

void UiWorld::Add(Canvas& c) {
    if (c.worldIndex_ >= 0) return;
    c.sequence_ = nextCanvasSequence_++;
    c.worldIndex_ = static_cast<int>(canvases_.size());
    canvases_.push_back(&c);
    SortCanvases();
}

void UiWorld::Remove(Canvas& c) {
    if (c.worldIndex_ < 0) return;
    canvases_.erase(canvases_.begin() + c.worldIndex_);
    c.worldIndex_ = -1;
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        canvases_[i]->worldIndex_ = static_cast<int>(i);
}

void UiWorld::SortCanvases() {
    // Insertion sort: a handful of canvases, usually already in order, and no allocation.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        std::size_t j = i;
        while (j > 0 && (canvases_[j - 1]->sortingOrder > c->sortingOrder ||
                         (canvases_[j - 1]->sortingOrder == c->sortingOrder &&
                          canvases_[j - 1]->sequence_ > c->sequence_))) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        canvases_[i]->worldIndex_ = static_cast<int>(i);
}

void UiWorld::Add(Graphic& g) {
    if (g.worldIndex_ >= 0) return;
    RectTransform* rt = g.rectTransform();
    POLY_ASSERT(rt, "a registered graphic needs a RectTransform");
    g.worldIndex_ = static_cast<int>(graphics_.size());
    graphics_.push_back(&g);
    // Append, so that several graphics on one object draw in the order they were enabled.
    g.registeredOn_ = rt;
    g.nextOnObject_ = nullptr;
    Graphic** link = &rt->graphics_;
    while (*link)
        link = &(*link)->nextOnObject_;
    *link = &g;
}

void UiWorld::Remove(Graphic& g) {
    if (g.worldIndex_ < 0) return;
    const auto i = static_cast<std::size_t>(g.worldIndex_);
    graphics_[i] = graphics_.back();
    graphics_[i]->worldIndex_ = static_cast<int>(i);
    graphics_.pop_back();
    g.worldIndex_ = -1;
    if (RectTransform* rt = g.registeredOn_) {
        for (Graphic** link = &rt->graphics_; *link; link = &(*link)->nextOnObject_)
            if (*link == &g) {
                *link = g.nextOnObject_;
                break;
            }
    }
    g.registeredOn_ = nullptr;
    g.nextOnObject_ = nullptr;
}

void UiWorld::ForgetObject(const GameObject& object) {
    for (Pointer& p : pointers_) {
        if (p.press == &object) p.press = nullptr;
        if (p.up == &object) p.up = nullptr;
        if (p.drag == &object) p.drag = nullptr;
        if (p.click == &object) p.click = nullptr;
    }
}

void UiWorld::SetFocus(InputField* field) {
    if (focused_ == field) return;
    InputField* previous = focused_;
    focused_ = field;
    if (previous && previous->isFocused()) previous->DeactivateInputField();
}

UiRect UiWorld::textInputRect() const {
    if (!focused_) return {};
    if (const RectTransform* rt = AsRect(&focused_->transform())) return rt->ScreenRect();
    return {};
}

// ---- Layout ---------------------------------------------------------------------------------

void UiWorld::Layout(int screenWidth, int screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    SortCanvases();
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (!c->isRootCanvas()) continue;
        c->ApplyScreen(screenWidth, screenHeight);
    }
    Relayout();
}

void UiWorld::Relayout() {
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (!c->isRootCanvas()) continue;
        RectTransform* root = AsRect(&c->transform());
        if (!root) continue;
        const UiRect rootRect = root->rect();
        for (int k = 0; k < root->childCount(); ++k)
            LayoutTree(*root->GetChild(k), rootRect);
    }
    POLY_VALIDATE(LayoutIsCurrent(), "a rectangle was left where laying it out again would move it");
}

bool UiWorld::LayoutIsCurrent() const {
    for (const Canvas* c : canvases_) {
        if (!c->isRootCanvas()) continue;
        const RectTransform* root = AsRect(&c->transform());
        if (!root) continue;
        const UiRect rootRect = root->rect();
        for (int k = 0; k < root->childCount(); ++k)
            if (!LaidOut(*root->GetChild(k), rootRect)) return false;
    }
    return true;
}

bool UiWorld::LaidOut(const Transform& t, const UiRect& parentRect) const {
    UiRect own{};
    if (const RectTransform* rt = AsRect(&t)) {
        if (!rt->isRoot()) {
            const Vector2 ref = rt->AnchorReference(parentRect);
            const Vector3 local{ref.x + rt->anchoredPosition_.x, ref.y + rt->anchoredPosition_.y,
                                rt->localPosition().z};
            if (local != rt->localPosition()) return false;
        }
        own = RectIn(*rt, parentRect);
    }
    for (int k = 0; k < t.childCount(); ++k)
        if (!LaidOut(*t.GetChild(k), own)) return false;
    return true;
}

void UiWorld::LayoutTree(Transform& t, const UiRect& parentRect) {
    // Inactive panels are laid out too: game code reads their positions before showing them.
    UiRect own{};
    if (RectTransform* rt = AsRect(&t)) {
        // Nothing here or below changed and the parent is the same size: every local position
        // below is what laying it out again would give.
        if (!rt->layoutPending_ && rt->laidOut_ && SameBits(rt->laidOutIn_, parentRect)) return;
        rt->layoutPending_ = false;
        rt->laidOut_ = true;
        rt->laidOutIn_ = parentRect;
        rt->ApplyLayoutIn(parentRect);
        own = RectIn(*rt, parentRect);
    }
    for (int k = 0; k < t.childCount(); ++k)
        LayoutTree(*t.GetChild(k), own);
}

// ---- Raycast --------------------------------------------------------------------------------

Graphic* UiWorld::RaycastIn(Transform& t, const Vector2& p, bool blocks, const UiRect* clip) const {
    if (!t.gameObject().activeInHierarchy()) return nullptr;
    RectTransform* rt = AsRect(&t);
    if (rt && rt->group_) {
        const CanvasGroup& g = *rt->group_;
        blocks = g.ignoreParentGroups ? g.blocksRaycasts : blocks && g.blocksRaycasts;
    }
    UiRect childClip{};
    const UiRect* clipForChildren = clip;
    bool childrenReachable = true;
    if (rt && rt->clipChildren_) {
        childClip = clip ? clip->Intersect(rt->ScreenRect()) : rt->ScreenRect();
        clipForChildren = &childClip;
        childrenReachable = childClip.Contains(p);
    }
    // Later siblings draw on top, so they are asked first; children draw over their parent.
    if (childrenReachable)
        for (int k = t.childCount() - 1; k >= 0; --k)
            if (Graphic* hit = RaycastIn(*t.GetChild(k), p, blocks, clipForChildren)) return hit;
    if (!blocks || !rt || !rt->graphics_ || (clip && !clip->Contains(p))) return nullptr;
    if (!rt->ContainsScreenPoint(p)) return nullptr;
    for (Graphic* g = rt->graphics_; g; g = g->nextOnObject_)
        if (g->raycastTarget) return g;
    return nullptr;
}

Graphic* UiWorld::RaycastGraphic(const Vector2& position) const {
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        Canvas* c = canvases_[i];
        if (!c->isRootCanvas()) continue;
        if (Graphic* g = RaycastIn(c->transform(), position, true, nullptr)) return g;
    }
    return nullptr;
}

GameObject* UiWorld::Raycast(const Vector2& position) const {
    Graphic* g = RaycastGraphic(position);
    return g ? &g->gameObject() : nullptr;
}

// ---- Pointers -------------------------------------------------------------------------------

int UiWorld::PointerIndex(int id) {
    int freeSlot = -1;
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        if (pointers_[i].id == id) return static_cast<int>(i);
        if (!pointers_[i].down && freeSlot < 0) freeSlot = static_cast<int>(i);
    }
    if (freeSlot >= 0) {
        pointers_[static_cast<std::size_t>(freeSlot)] = Pointer{};
        pointers_[static_cast<std::size_t>(freeSlot)].id = id;
        return freeSlot;
    }
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return static_cast<int>(pointers_.size() - 1);
}

bool UiWorld::IsPointerDown(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId && p.down) return true;
    return false;
}

PointerEventData UiWorld::MakeEvent(const Pointer& p, const Vector2& delta) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pointerPress = p.press;
    e.dragging = p.dragging;
    return e;
}

void UiWorld::PointerDown(int pointerId, const Vector2& position) {
    if (IsPointerDown(pointerId)) PointerUp(pointerId, position); // the platform lost an up

    GameObject* hit = Raycast(position);
    // A press outside the focused field ends its editing; the end-edit listeners may change
    // the UI, so look again at what is under the pointer afterwards.
    if (focused_ && !SameOrBelow(hit, &focused_->gameObject())) {
        focused_->DeactivateInputField();
        hit = Raycast(position);
    }

    const int index = PointerIndex(pointerId);
    Pointer& p = pointers_[static_cast<std::size_t>(index)];
    p.down = true;
    p.dragging = false;
    p.pressCanceled = false;
    p.position = position;
    p.pressPosition = position;
    p.press = FindHandler<IPointerDownHandler>(hit);
    p.click = FindHandler<IPointerClickHandler>(hit);
    p.drag = FindHandler<IDragHandler>(hit);
    p.up = p.press && HasHandler<IPointerUpHandler>(*p.press) ? p.press : FindHandler<IPointerUpHandler>(hit);

    PointerEventData e = MakeEvent(p, Vector2(0.f));
    e.pointerCurrent = hit;
    Dispatch<IPointerDownHandler>(p.press, [&](IPointerDownHandler& h, Component&) { h.OnPointerDown(e); });
}

void UiWorld::PointerMove(int pointerId, const Vector2& position) {
    int index = -1;
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].id == pointerId && pointers_[i].down) index = static_cast<int>(i);
    if (index < 0) return; // hovering, or a pointer that went down outside the UI's knowledge
    Pointer& p = pointers_[static_cast<std::size_t>(index)];
    const Vector2 delta = position - p.position;
    if (delta == Vector2(0.f)) return;
    p.position = position;

    // Once the pointer has travelled far enough to be dragging something else (a scroll view
    // under a button), the press is over: the button lets go and will not be clicked.
    if (!p.pressCanceled && p.drag && p.drag != p.press &&
        Vec::Distance(position, p.pressPosition) > dragThreshold) {
        p.pressCanceled = true;
        GameObject* up = p.up;
        p.press = p.up = p.click = nullptr;
        PointerEventData e = MakeEvent(p, delta);
        Dispatch<IPointerUpHandler>(up, [&](IPointerUpHandler& h, Component&) { h.OnPointerUp(e); });
    }

    GameObject* drag = pointers_[static_cast<std::size_t>(index)].drag;
    if (!drag) return;
    if (!pointers_[static_cast<std::size_t>(index)].dragging) {
        pointers_[static_cast<std::size_t>(index)].dragging = true;
        PointerEventData e = MakeEvent(pointers_[static_cast<std::size_t>(index)], delta);
        Dispatch<IBeginDragHandler>(drag, [&](IBeginDragHandler& h, Component&) { h.OnBeginDrag(e); });
    }
    // A begin-drag handler may have switched the target off; it is then forgotten.
    drag = pointers_[static_cast<std::size_t>(index)].drag;
    PointerEventData e = MakeEvent(pointers_[static_cast<std::size_t>(index)], delta);
    Dispatch<IDragHandler>(drag, [&](IDragHandler& h, Component&) { h.OnDrag(e); });
}

void UiWorld::PointerUp(int pointerId, const Vector2& position) {
    int index = -1;
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].id == pointerId && pointers_[i].down) index = static_cast<int>(i);
    if (index < 0) return;
    if (position != pointers_[static_cast<std::size_t>(index)].position) PointerMove(pointerId, position);

    // The pointer's state is cleared before any handler runs, so handlers that press again or
    // switch widgets off see a consistent world.
    Pointer p = pointers_[static_cast<std::size_t>(index)];
    Pointer& stored = pointers_[static_cast<std::size_t>(index)];
    stored.down = false;
    stored.dragging = false;
    stored.press = stored.up = stored.drag = stored.click = nullptr;

    PointerEventData e = MakeEvent(p, Vector2(0.f));
    e.position = position;
    GameObject* hit = Raycast(position);
    e.pointerCurrent = hit;
    Dispatch<IPointerUpHandler>(p.up, [&](IPointerUpHandler& h, Component&) { h.OnPointerUp(e); });
    if (p.click && SameOrBelow(hit, p.click)) {
        Dispatch<IPointerClickHandler>(p.click, [&](IPointerClickHandler& h, Component& c) {
            // Selectables under a non-interactable group take the pointer but ignore it.
            if (auto* s = dynamic_cast<Selectable*>(&c); s && !s->IsInteractable()) return;
            h.OnPointerClick(e);
        });
    }
    if (p.dragging)
        Dispatch<IEndDragHandler>(p.drag, [&](IEndDragHandler& h, Component&) { h.OnEndDrag(e); });
}

// ---- Drawing --------------------------------------------------------------------------------

void UiWorld::BuildDrawList(UiDrawList& out) {
    out.Clear();
    SortCanvases();
    Relayout();
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (!c->isRootCanvas()) continue;
        DrawTree(c->transform(), out, 1.f, nullptr);
    }
}

void UiWorld::DrawTree(Transform& t, UiDrawList& out, float alpha, const UiRect* clip) const {
    if (!t.gameObject().activeInHierarchy()) return;
    RectTransform* rt = AsRect(&t);
    if (!rt) {
        for (int k = 0; k < t.childCount(); ++k)
            DrawTree(*t.GetChild(k), out, alpha, clip);
        return;
    }
    if (const CanvasGroup* g = rt->group_)
        alpha = Mathf::Clamp01(g->ignoreParentGroups ? g->alpha : alpha * g->alpha);
    if (rt->graphics_) {
        const UiRect screen = rt->ScreenRect();
        const float pixelsPerUnit = std::fabs(rt->lossyScale().y);
        // Cull what a scroll viewport hides entirely; the renderer clips the rest.
        const bool culled = clip && !screen.Overlaps(*clip);
        for (const Graphic* g = rt->graphics_; g && !culled; g = g->nextOnObject_) {
            Color c = g->drawColor();
            c.a *= alpha;
            if (c.a <= 0.f) continue;
            UiDrawCommand& cmd = out.commands.emplace_back();
            cmd = UiDrawCommand{};
            cmd.rect = screen;
            cmd.color = c;
            // Only a panel that is really shown hides what lies under it.
            cmd.hidesWorldLabels = g->hidesWorldLabels && c.a >= 0.5f;
            if (!g->FillDrawCommand(cmd, pixelsPerUnit)) out.commands.pop_back();
        }
    }
    if (rt->clipChildren_ && t.childCount() > 0) {
        const UiRect own = rt->ScreenRect();
        const UiRect childClip = clip ? clip->Intersect(own) : own;
        UiDrawCommand& push = out.commands.emplace_back();
        push = UiDrawCommand{};
        push.kind = UiDrawCommand::Kind::PushClip;
        push.rect = childClip;
        for (int k = 0; k < t.childCount(); ++k)
            DrawTree(*t.GetChild(k), out, alpha, &childClip);
        UiDrawCommand& pop = out.commands.emplace_back();
        pop = UiDrawCommand{};
        pop.kind = UiDrawCommand::Kind::PopClip;
        pop.rect = childClip;
        return;
    }
    for (int k = 0; k < t.childCount(); ++k)
        DrawTree(*t.GetChild(k), out, alpha, clip);
}

} // namespace engine
