/*
 * Owns the objects of a scene and takes them through each frame, from fixed steps with physics to
 * the removal of what was destroyed. A new component is registered, awoken and queued for its
 * Start; if it has per-frame hooks, it also waits in a pending list until MergePending sorts it
 * into the frame lists. Those lists keep their shape while they are walked: insertions wait for
 * the next merge and destruction for EndFrame. Whether a listed component runs is decided by a due
 * flag, which must equal live and started at all times.
 */
#include "engine/core/Scene.h"

#include "engine/core/Assert.h"
#include "engine/core/CloneMap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/RenderWorld.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {
// Shared by all scenes and owned by none: MakeCurrent moves it, together with the clock pointer
// that has to match it.
Scene* currentScene = nullptr;

} // namespace

Scene::Scene(std::string name, std::uint64_t seed)
    : name_(std::move(name)), seed_(seed), random_(seed), routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenManager>()), physics_(std::make_unique<PhysicsWorld>()),
      render_(std::make_unique<RenderWorld>()), ui_(std::make_unique<UiWorld>()) {
    // Room made up front for the lists that Scratch hands out by depth; deeper requests add more.
    for (int i = 0; i < 8; ++i)
        scratch_.emplace_back().reserve(64);
    updateList_.Reserve(1024);
    lateUpdateList_.Reserve(512);
    fixedUpdateList_.Reserve(512);
    pendingStart_.reserve(256);
    // A new scene is current at once, so random draws and clock reads made while it is built go to
    // this scene.
    MakeCurrent();
}

Scene::~Scene() {
    // Routines and tweens refer to objects: they go first.
    routines_->Clear();
    tweens_->Clear();
    // Cleared by hand instead of with the other members, so the physics, render and UI worlds
    // still exist while components are destroyed.
    objects_.clear();
    // If another scene has become current meanwhile, its pointer and clock are left alone.
    if (currentScene == this) {
        currentScene = nullptr;
        detail::currentClock = nullptr;
    }
}

Scene* Scene::Current() {
    return currentScene;
}

void Scene::MakeCurrent() {
    currentScene = this;
    detail::currentClock = &clock_;
}

// ---- Objects ------------------------------------------------------------------------------

GameObject& Scene::NewObject(std::string name, Transform* parent, bool rectTransform, bool isTemplate) {
    // Anything made under a template is a template too, whatever the caller asked for.
    bool tmpl = isTemplate || (parent && parent->gameObject().isTemplate());
    std::unique_ptr<Transform> t;
    if (rectTransform)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    objects_.push_back(
        std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), tmpl, std::move(t))));
    GameObject& o = *objects_.back();
    // Every live transform may change in one frame: room for all of them, made as they are.
    if (changedTransforms_.capacity() < objects_.size()) changedTransforms_.reserve(objects_.capacity());
    // Templates stay out of the component lists: they get no creation index and no Awake, and
    // serve as sources for CloneTree.
    if (!tmpl) OnComponentAttached(o.transform());
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false, false);
}

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true, false);
}

GameObject& Scene::CreateTemplate(std::string name, bool rectTransform) {
    return NewObject(std::move(name), nullptr, rectTransform, true);
}

// Copies src and everything below it, parents before children, so each copy can link to a parent
// that already exists. The map collects pairs of original and copy, and made lists the new
// components in the order they were created. Nothing is registered or awoken here, because
// references still point at the originals until the whole tree has been copied.
GameObject& Scene::CloneTree(const GameObject& src, CloneMap& map, std::vector<Component*>& made,
                             Transform* parent) {
    std::unique_ptr<Component> tc = src.transform_->Clone();
    std::unique_ptr<Transform> t(static_cast<Transform*>(tc.release()));
    // The copy is an ordinary object even when src is a template.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, src.name_, false, std::move(t))));
    GameObject& o = *objects_.back();
    if (changedTransforms_.capacity() < objects_.size()) changedTransforms_.reserve(objects_.capacity());
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.contactHearers_ = src.contactHearers_; // the same kinds of component in the same places
    o.activeSelf_ = src.activeSelf_;
    // The parent's copy got its value one call earlier, so an inactive ancestor carries down the
    // tree: a child with its own switch on below a root that is off ends up inactive in the
    // hierarchy.
    o.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    map.Add(&src, &o);
    map.Add(src.transform_, o.transform_);
    made.push_back(o.transform_);
    // Index 0 is the transform, which was cloned above and given to the object when it was made.
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
        std::unique_ptr<Component> c = src.components_[i]->Clone();
        c->gameObject_ = &o;
        map.Add(src.components_[i].get(), c.get());
        made.push_back(c.get());
        o.components_.push_back(std::move(c));
    }
    if (parent) {
        // The links are written directly, not through SetParent, so the parent has to be told of
        // the new structure here.
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
        GameObject::StructureChanged(parent);
    }
    for (Transform* child : src.transform_->children_)
        CloneTree(child->gameObject(), map, made, o.transform_);
    return o;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateCopy(original, parent, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    return InstantiateCopy(original, parent, &position, &rotation);
}

// Runs the copy through fixed stages: clone, place, remap, register, awaken. An Awake therefore
// sees the final position and references that already lead into the copy.
GameObject& Scene::InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* position,
                                   const Quaternion* rotation) {
    POLY_ASSERT(!parent || !parent->gameObject().isTemplate(), "instantiate under a template");
    CloneMap map;
    std::vector<Component*> made;
    GameObject& root = CloneTree(original, map, made, parent);
    root.PlanSwitches();
    // The public overloads pass both pointers or neither; without them the copy keeps the local
    // values it was cloned with.
    if (position && rotation) root.transform().SetPositionAndRotation(*position, *rotation);
    // Remapping needs the complete map: a component on the root may refer to a child that was
    // cloned after it.
    for (Component* c : made)
        c->RemapReferences(map);
    // Registering in the order of made gives parents lower creation indexes than their children,
    // which settles the order between equal execution orders.
    for (Component* c : made)
        Register(*c);
    ReserveActivationScratch(made.size());
    // During a build the copies wait for EndBuild, where they are sorted together with everything
    // else that was made.
    if (building_)
        buildBatch_.insert(buildBatch_.end(), made.begin(), made.end());
    else
        Awaken(made);
    return root;
}

// Only marks and queues the object, so it keeps running for the rest of the frame; EndFrame
// removes it. The mark makes a repeated call for the same object do nothing.
void Scene::Destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    pendingDestroy_.push_back(&object);
}

void Scene::DontDestroyOnLoad(GameObject& root) {
    // AdoptPersistentObjects reads the flag on the root of a tree alone, so an object with a
    // parent has to become a root first.
    if (root.transform().parent()) root.transform().SetParent(nullptr, true);
    root.persistent_ = true;
}

// Returns the first active match in list order. The cost grows with the number of objects in the
// scene, since there is no index by tag.
GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->isTemplate_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

// Appends to out without clearing it, so the matches of several tags can be gathered in one list.
void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& o : objects_)
        if (!o->isTemplate_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
}

// A plain name is compared with every active object. With a slash, the first part has to be a root
// and the rest is looked up from there: "A/B/C" asks each root called A for "B/C".
GameObject* Scene::Find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (!o->isTemplate_ && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
        return nullptr;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->isTemplate_ || o->transform_->parent() || o->name_ != rootName) continue;
        Transform* t = o->transform_->Find(rest);
        // Roots may share a name, so a failed lookup goes on to the next one. The root's own state
        // needs no test, because a target active in the hierarchy has active ancestors.
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

// Takes transforms out of the change queue before they are freed or leave the scene, so the flush
// never follows a stale pointer.
template <class IsDoomed> void Scene::DropTransformChanges(IsDoomed&& isDoomed) {
    auto gone = std::remove_if(changedTransforms_.begin(), changedTransforms_.end(), [&](Transform* t) {
        if (!isDoomed(t)) return false;
        // A transform that moves to another scene lives on, and must not arrive there still marked
        // as queued.
        t->changeQueued_ = false;
        return true;
    });
    changedTransforms_.erase(gone, changedTransforms_.end());
}

// ---- Lifecycle ----------------------------------------------------------------------------

void Scene::Register(Component& c) {
    c.registered_ = true;
    // The index has two uses: it breaks ties between equal execution orders, and it is the
    // component's place in frameSlots_, which therefore grows by one entry per registration.
    c.creationIndex_ = nextCreationIndex_++;
    c.inFrameLists_ = false; // until merged into this scene's lists
    frameSlots_.emplace_back();
    allComponents_.push_back(&c);
    // Held back instead of inserted at once, because a hook may create components while a frame
    // list is being walked.
    if ((c.UsedHooks() & kHookFrame) != 0) pendingHooks_.push_back(&c);
}

void Scene::OnComponentAttached(Component& c) {
    if (c.gameObject().isTemplate()) return;
    Register(c);
    if (building_) {
        buildBatch_.push_back(&c);
        return;
    }
    // A component on an inactive object stays registered but asleep, until an activation passes it
    // to Awaken.
    if (!c.gameObject().activeInHierarchy()) return;
    std::vector<Component*> single{&c};
    Awaken(single);
}

// Works in two passes, so every Awake due in the batch has run before the first OnEnable. A
// disabled component gets its Awake in the first pass but is not made live in the second.
void Scene::Awaken(std::vector<Component*>& batch) {
    // Creation indexes are unique, so this order is total and std::sort gives what a stable sort
    // would, without the temporary buffer a stable sort allocates on every activation.
    std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        // Lower orders go first: orders 0, -10 and 0 with creation indexes 5, 6 and 7 run as 6, 5,
        // 7.
        int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
        return oa != ob ? oa < ob : a->creationIndex_ < b->creationIndex_;
    });
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        // Tested afresh for each component, since an earlier Awake may have switched this one's
        // object off. It then stays asleep until the next activation.
        if (c->awoken_ || !c->registered_ || !c->gameObject_->activeInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (c->awoken_ && c->registered_ && !c->live_ && c->enabled_ && c->gameObject_->activeInHierarchy())
            Live(*c, true);
    }
}

// The single place where a component goes live or dead, so that OnEnable and OnDisable alternate.
// The flag and the due bit change before the hook runs, so a hook that switches the component
// again starts from the new state.
void Scene::Live(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    NoteDue(c);
    if (live) {
        c.OnEnable();
        // A component switched off and on again before its Start is queued twice; RunPendingStarts
        // skips the second entry because started_ is set by then.
        if (!c.started_) pendingStart_.push_back(&c);
    } else {
        c.OnDisable();
    }
}

void Scene::NoteDue(Component& c) {
    // Most parts switched (renderers, colliders, transforms) have no per-frame hooks: they are
    // passed over without reading the slots, which lie far apart for a scene of many objects.
    if (!c.inFrameLists_) return;
    const bool due = c.live_ && c.started_;
    FrameSlots& s = frameSlots_[c.creationIndex_];
    if (s.due == due) return;
    s.due = due;
    // The three places stand for the update, late update and fixed update lists; kNone marks a
    // list the component is not in.
    if (s.at[0] != FrameSlots::kNone) updateList_.SetDue(s.at[0], due);
    if (s.at[1] != FrameSlots::kNone) lateUpdateList_.SetDue(s.at[1], due);
    if (s.at[2] != FrameSlots::kNone) fixedUpdateList_.SetDue(s.at[2], due);
}

void Scene::OnActivationChanged(std::vector<Component*>& becameLive, std::vector<Component*>& becameDead) {
    // What goes dead is handled first, so each OnDisable here runs before the Awake and OnEnable
    // calls of what comes alive.
    for (std::size_t i = 0; i < becameDead.size(); ++i)
        if (becameDead[i]->live_) Live(*becameDead[i], false);
    // Also right for components that were awake before: Awaken skips their Awake and only makes
    // them live again.
    if (!becameLive.empty()) Awaken(becameLive);
}

void Scene::ReserveActivationScratch(std::size_t components) {
    // Switching a copied tree off or on lists every component in it; room for the largest
    // tree is made when it is copied, so activations in play never grow the lists.
    for (std::vector<Component*>& v : scratch_)
        if (v.capacity() < components) v.reserve(components);
}

// Returns the list as its last user left it, not emptied. Lists are added until the depth exists,
// so depth 9 with eight lists adds two.
std::vector<Component*>& Scene::Scratch(int depth) {
    while (static_cast<int>(scratch_.size()) <= depth)
        scratch_.emplace_back().reserve(64);
    return scratch_[static_cast<std::size_t>(depth)];
}

// Until EndBuild, new components are registered and collected but not awoken, so the order in
// which a scene is put together does not decide the order of Awake across execution orders.
void Scene::BeginBuild() {
    building_ = true;
}

void Scene::EndBuild() {
    // Dropped before the batch awakens, so that objects created by an Awake awaken at once and do
    // not land in buildBatch_ with nothing left to empty it.
    building_ = false;
    std::vector<Component*> batch;
    batch.swap(buildBatch_);
    Awaken(batch);
}

// Moves persistent trees here with their components' history intact: those already awoken or
// started do not get Awake or Start again, only OnDisable in the old scene and OnEnable in this
// one.
void Scene::AdoptPersistentObjects(Scene& previous) {
    std::vector<std::unique_ptr<GameObject>> moved;
    for (auto& o : previous.objects_) {
        if (!o || o->isTemplate_) continue;
        if (o->transform_->root().gameObject().persistent_) moved.push_back(std::move(o));
    }
    // Moving the pointers out left null entries, and the searches over objects_ do not test for
    // null.
    previous.objects_.erase(std::remove(previous.objects_.begin(), previous.objects_.end(), nullptr),
                            previous.objects_.end());
    std::unordered_set<const Component*> gone;
    for (auto& o : moved)
        for (auto& c : o->components_) {
            c->StopAllRoutines();
            // Done through the old scene while the component still belongs to it, so that scene's
            // due flags are right until the entries are erased.
            if (c->live_) previous.Live(*c, false);
            gone.insert(c.get());
        }
    previous.DropTransformChanges([&](const Transform* t) { return gone.count(t) != 0; });
    auto drop = [&](std::vector<Component*>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](Component* c) { return gone.count(c) != 0; }),
                v.end());
    };
    // A frame list may hold null holes left by DestroyNow, which are not this method's to remove.
    const auto isGone = [&](const Component* c) { return c && gone.count(c) != 0; };
    previous.updateList_.EraseIf(isGone, previous.frameSlots_);
    previous.lateUpdateList_.EraseIf(isGone, previous.frameSlots_);
    previous.fixedUpdateList_.EraseIf(isGone, previous.frameSlots_);
    drop(previous.pendingHooks_);
    drop(previous.pendingStart_);
    drop(previous.allComponents_);
    std::vector<Component*> revive;
    for (auto& o : moved) {
        o->scene_ = this;
        for (auto& c : o->components_) {
            // The old index is a place in the previous scene's frameSlots_, so each component
            // needs a new index and slot here.
            Register(*c);
            revive.push_back(c.get());
        }
        objects_.push_back(std::move(o));
    }
    // A separate pass, so every moved component belongs to this scene before the first OnEnable
    // runs.
    for (Component* c : revive)
        if (c->awoken_ && c->enabled_ && c->gameObject_->activeInHierarchy()) Live(*c, true);
}

// ---- Frame --------------------------------------------------------------------------------

void Scene::MergePending() {
    // Inserting shifts positions in the lists, so this has to run between walks, never during one.
    if (pendingHooks_.empty()) return;
    // Each list is renumbered once, from the first place anything went in.
    std::size_t from[FrameSlots::kLists] = {updateList_.size(), lateUpdateList_.size(),
                                            fixedUpdateList_.size()};
    auto insert = [&from](FrameList& list, int kind, Component* c) {
        int order = c->ExecutionOrder();
        Component* const* first = list.data();
        Component* const* at =
            std::upper_bound(first, first + list.size(), c, [order](const Component* a, const Component* b) {
                // A hole has no order to compare, so the search moves past it.
                if (!b) return false;
                int ob = b->ExecutionOrder();
                // Equals keep their order of creation: with orders 0, 0, 5 in the list, a newer
                // component of order 0 goes in at position 2.
                return order != ob ? order < ob : a->creationIndex_ < b->creationIndex_;
            });
        const auto pos = static_cast<std::size_t>(at - first);
        list.Insert(pos, c, c->creationIndex_);
        // Everything behind an insertion has moved, so the lowest position counts: insertions at 7
        // and then 3 mean renumbering from 3.
        from[kind] = std::min(from[kind], pos);
    };
    for (Component* c : pendingHooks_) {
        std::uint32_t hooks = c->UsedHooks();
        // From here on NoteDue keeps the slot's flag; until now it was left alone.
        c->inFrameLists_ = true;
        // Catches up with whatever went live or started while the component was waiting.
        frameSlots_[c->creationIndex_].due = c->live_ && c->started_;
        if (hooks & kHookUpdate) {
            // Kept in a field so that RunUpdate need not ask for it each frame; zero means the
            // component is updated on its own.
            c->updateRunKey_ = c->UpdateRunKey();
            insert(updateList_, 0, c);
        }
        if (hooks & kHookLateUpdate) insert(lateUpdateList_, 1, c);
        if (hooks & kHookFixedUpdate) insert(fixedUpdateList_, 2, c);
    }
    pendingHooks_.clear();
    updateList_.Renumber(from[0], frameSlots_);
    lateUpdateList_.Renumber(from[1], frameSlots_);
    fixedUpdateList_.Renumber(from[2], frameSlots_);
}

void Scene::RunPendingStarts() {
    // The size is read again each time, because a Start may bring further components to life; they
    // are started in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Passes over double entries and components switched off since they were queued. The
        // latter are queued again when they next go live.
        if (!c || c->started_ || !c->live_) continue;
        // Set before the call, so a Start that switches its own component off and on does not
        // queue it again.
        c->started_ = true;
        NoteDue(*c);
        c->Start();
    }
    pendingStart_.clear();
}

template <class F> void Scene::ForEachLive(FrameList& list, F&& f) {
    ValidateDue(list);
    // Walk stops only at due places, so f needs no test for holes or sleeping components. It
    // continues from the position returned.
    list.Walk([&](std::size_t at) {
        f(list[at]);
        return at + 1;
    });
}

void Scene::ValidateDue(const FrameList& list) const {
    // Dropped at compile time unless validation is on. A hole counts as not due, so its bit has to
    // be clear as well.
    if constexpr (Assert::Validation)
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Component* c = list[i];
            POLY_ASSERT(list.IsDue(i) == (c && c->live_ && c->started_), "a frame list's bit is out of date");
        }
}

void Scene::BeginFrame(float dt) {
    MakeCurrent();
    // A negative time becomes zero and a long one is cut, which also bounds the fixed steps that
    // follow: with a maximum of 0.1 and a step of 0.02, a stall of 3 seconds leads to about five
    // steps, not 150.
    clock_.deltaTime = std::min(std::max(dt, 0.f), clock_.maximumDeltaTime);
    clock_.time += clock_.deltaTime;
    clock_.fixedAccumulator += clock_.deltaTime;
    ++clock_.frameCount;
}

void Scene::RunFixedSteps() {
    const double step = clock_.fixedDeltaTime;
    // A hair of tolerance so that accumulated frame times of exactly n steps run n steps.
    while (clock_.fixedAccumulator + 1e-9 >= step) {
        // The remainder carries over: a first frame of 0.05 with a step of 0.02 runs two steps and
        // leaves 0.01 for the next frame.
        clock_.fixedAccumulator -= step;
        clock_.fixedTime += step;
        // Repeated for each step, so that what one step creates can take part in the next.
        RunPendingStarts();
        MergePending();
        clock_.inFixedStep = true;
        ForEachLive(fixedUpdateList_, [](Component* c) { c->FixedUpdate(); });
        physics_->Step(clock_.fixedDeltaTime);
        // Contacts are reported after the step has finished, so handlers do not run in the middle
        // of it. They still see inFixedStep set.
        physics_->DispatchEvents(*this);
        clock_.inFixedStep = false;
    }
}

void Scene::RunUpdate() {
    // Starts come before the merge, so components that a Start creates are merged in time for this
    // frame's Update.
    RunPendingStarts();
    MergePending();
    ValidateDue(updateList_);
    // As ForEachLive, but a type that updates runs of itself is handed each run of it at once,
    // from its first due member on, which keeps the order of every update as the list has it.
    Component* const* list = updateList_.data();
    // The pointer and length hold for the whole walk, since components made by an Update wait in
    // pendingHooks_.
    const std::size_t n = updateList_.size();
    updateList_.Walk([list, n](std::size_t at) {
        Component* c = list[at];
        if (c->updateRunKey_ != 0) {
            // The run is handed over as plain list entries, which may include components that are
            // not due. Three taken from position 4 continue at 7; a result of zero still advances
            // by one, so the walk cannot stall.
            const std::size_t took = c->UpdateRunFrom(list + at, n - at);
            return at + (took > 0 ? took : 1);
        }
        c->Update();
        return at + 1;
    });
}

void Scene::RunRoutines() {
    routines_->ResumeDue(clock_.time, clock_.frameCount);
}

void Scene::RunTweens() {
    tweens_->Advance(clock_.deltaTime);
}

void Scene::RunLateUpdate() {
    // Merges without running Starts: a component made during Update is listed here but is not due,
    // so its first LateUpdate waits until it has started in a later frame.
    MergePending();
    ForEachLive(lateUpdateList_, [](Component* c) { c->LateUpdate(); });
}

void Scene::RunVisibility() {
    render_->VisibilityPass(*this);
}

// Late updates follow everything that usually moves objects, so they can react to where updates,
// routines and tweens left them. Visibility comes after them and judges the final positions.
void Scene::Tick(float dt) {
    BeginFrame(dt);
    RunFixedSteps();
    RunUpdate();
    RunRoutines();
    RunTweens();
    RunLateUpdate();
    RunVisibility();
    EndFrame();
}

void Scene::EndFrame() {
    if (!pendingDestroy_.empty()) {
        std::vector<GameObject*> doomed;
        // Swapped out because an OnDisable may call Destroy; such objects go at the end of the
        // next frame.
        doomed.swap(pendingDestroy_);
        for (GameObject* o : doomed)
            DestroyNow(*o);
    }
    // The holes of all destroyed trees are closed in one pass, not once per tree.
    if (listsHaveHoles_) {
        const auto isHole = [](const Component* c) { return c == nullptr; };
        updateList_.EraseIf(isHole, frameSlots_);
        lateUpdateList_.EraseIf(isHole, frameSlots_);
        fixedUpdateList_.EraseIf(isHole, frameSlots_);
        listsHaveHoles_ = false;
    }
}

// Removes a whole tree in stages: its components are switched off, every list drops its pointers
// to them, the root leaves its parent, and only then is the memory freed. OnDisable therefore runs
// while the entire tree is still intact.
void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        for (Transform* c : t->children_)
            stack.push_back(c);
    }
    std::unordered_set<const Component*> gone;
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            c->StopAllRoutines();
            if (c->live_) Live(*c, false);
            // Killed after OnDisable, so a tween that OnDisable starts on this component goes as
            // well.
            tweens_->Kill(c.get());
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) render_->Forget(*r);
            gone.insert(c.get());
        }
    // Entries are nulled in place, because erasing them here would shift the others away from the
    // positions their slots record.
    auto clear = [&](FrameList& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (const Component* c = list[i]; c && gone.count(c)) list.Clear(i);
    };
    clear(updateList_);
    clear(lateUpdateList_);
    clear(fixedUpdateList_);
    listsHaveHoles_ = true;
    auto drop = [&](std::vector<Component*>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](Component* c) { return c && gone.count(c) != 0; }),
                v.end());
    };
    drop(pendingHooks_);
    drop(pendingStart_);
    drop(buildBatch_);
    drop(allComponents_);
    // Only the root is unlinked; the links inside the tree disappear with it.
    if (Transform* p = root.transform().parent()) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &root.transform()));
        GameObject::StructureChanged(p);
        // Its renderers have stopped watching by now; should anything still watch, the counts
        // above it must not keep it.
        if (const auto watched = static_cast<int>(root.transform().watchersBelow_); watched > 0) {
            root.transform().UnlinkWatched();
            p->CountWatchers(-watched);
        }
        root.transform().parent_ = nullptr;
    }
    std::unordered_set<const GameObject*> doomed(subtree.begin(), subtree.end());
    // Has to come before the objects are erased, since the test reads the object of each queued
    // transform.
    DropTransformChanges([&](const Transform* t) { return doomed.count(&t->gameObject()) != 0; });
    // The unique pointers are destroyed here, which frees the objects and their components.
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) != 0; }),
        objects_.end());
}

// ---- Transform changes --------------------------------------------------------------------

void Scene::FlushTransformChanges() {
    // Watchers only record (they must not move anything), so the list holds still meanwhile.
    // The changed transforms lie all over the heap: each is fetched some iterations ahead,
    // then its first watched children and their watchers, so the walk below mostly finds them
    // in the cache.
    const std::size_t n = changedTransforms_.size();
    // Each distance gives the fetch before it time to arrive. At entry 0, transform 12 is fetched,
    // the first watched child of entry 8, the watchers and next child of entry 4, and that next
    // child's watcher for entry 2.
    constexpr std::size_t kTransformAhead = 12, kChildrenAhead = 8, kChildAhead = 4, kWatcherAhead = 2;
    // What the walk reads of a renderer (its placement) lies in its first 128 bytes, and of a
    // transform (links, flags, world cache, and the local values a recompute reads) in its
    // first three lines.
    auto fetch = [](const void* p) {
        __builtin_prefetch(p);
        __builtin_prefetch(static_cast<const char*>(p) + 64);
        // Offset 127, not 128, reaches the last of the 128 bytes: a block that does not start on a
        // line touches three lines.
        __builtin_prefetch(static_cast<const char*>(p) + 127);
    };
    auto fetchTransform = [](const Transform* t) { t->Prefetch(); };
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kTransformAhead < n) fetchTransform(changedTransforms_[i + kTransformAhead]);
        if (i + kChildrenAhead < n)
            if (const Transform* c = changedTransforms_[i + kChildrenAhead]->watchedChildren_)
                fetchTransform(c);
        if (i + kChildAhead < n) {
            const Transform* t = changedTransforms_[i + kChildAhead];
            if (const TransformWatcher* w = t->watchers_) fetch(w);
            if (const Transform* c = t->watchedChildren_) {
                if (const TransformWatcher* w = c->watchers_) fetch(w);
                if (const Transform* next = c->nextWatched_) fetchTransform(next);
            }
        }
        if (i + kWatcherAhead < n)
            if (const Transform* c = changedTransforms_[i + kWatcherAhead]->watchedChildren_)
                if (const Transform* next = c->nextWatched_)
                    if (const TransformWatcher* w = next->watchers_) fetch(w);
        Transform* t = changedTransforms_[i];
        t->changeQueued_ = false;
        // Transform::NotifyWatchers written out: mostly one watcher (a moving thing's group)
        // and no watched children.
        for (TransformWatcher* w = t->watchers_; w; w = w->nextWatcher_)
            TellWatcher(*w, *t);
        // Watched transforms below t moved along with it, so their watchers have to hear of it
        // too.
        if (t->watchedChildren_) t->NotifyWatchedChildren();
    }
    // Clearing keeps the capacity, which was reserved as the objects were made.
    changedTransforms_.clear();
}

// ---- Dispatch -----------------------------------------------------------------------------

void Scene::DispatchTriggerEnter(Collider& self, Collider& other) {
    GameObject& go = self.gameObject();
    if (!go.activeInHierarchy()) return;
    TellContact(go, other);
    Rigidbody* rb = self.attachedRigidbody();
    // A body on another object, such as a parent, hears of its colliders' contacts too. If it sits
    // on the collider's own object, that object has already been told.
    if (rb && &rb->gameObject() != &go && rb->gameObject().activeInHierarchy())
        TellContact(rb->gameObject(), other);
}

void Scene::TellContact(GameObject& object, Collider& other) {
    // Trigger messages reach disabled components too, as long as they have awoken. Those that
    // ignore contacts are passed over unread: most of a projectile's parts do.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.HearsContacts(i)) continue;
        // A handler may add a component and so move the array, which is why entries are reached by
        // index and the pointer is taken out before the call.
        Component* c = object.components_[i].get();
        if (c->awoken_) c->OnTriggerEnter(other);
    }
}

void Scene::DispatchVisibility(GameObject& object, bool visible) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // Being awake is enough: disabled components are told as well.
        if (!c->awoken_) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

// Goes through all registered components, since one without per-frame hooks may still handle this.
// Components that a handler creates are appended and reached by the same loop if they are live.
void Scene::BroadcastApplicationPause(bool paused) {
    for (std::size_t i = 0; i < allComponents_.size(); ++i)
        if (allComponents_[i]->live_) allComponents_[i]->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < allComponents_.size(); ++i)
        if (allComponents_[i]->live_) allComponents_[i]->OnApplicationFocus(focused);
}

// The runner saves the preferences right after this, so values that a handler stores on quitting
// are still written.
void Scene::BroadcastApplicationQuit() {
    for (std::size_t i = 0; i < allComponents_.size(); ++i)
        if (allComponents_[i]->live_) allComponents_[i]->OnApplicationQuit();
}

} // namespace engine
