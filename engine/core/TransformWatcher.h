#pragma once
// Something that keeps a value derived from a transform's world placement (a renderer's world
// bounds). Changing a transform only marks it and, when a watcher sits in its subtree, puts it
// on its scene's list of changed transforms; once a frame the scene walks the changed subtrees
// and tells each watcher on the way (Scene::FlushTransformChanges). So a watcher hears of a
// change made directly or through any ancestor, once a frame however many changes were made,
// and a transform with nothing watching below it costs nothing to move.
//
// A watcher of a part that something watching the part's parent already covers (a renderer
// kept with its parent's group) may ask to hear only of changes made to its own transform:
// the walk from a changed ancestor then never visits it, nor the part when nothing else below
// it watches.
//
// A watcher may also be made quiet while it stays on its transform's list (a pooled object's
// renderers while it is parked): it no longer counts, so moving the transform costs nothing
// again, and it is told nothing until it is heard again (Transform::SetWatcherQuiet).

namespace engine {

class Transform;

class TransformWatcher {
public:
    TransformWatcher() = default;
    /// `ownChangesOnly`: told when its own transform's local values or parent changed, unless
    /// its parent, itself watched, had changed earlier in the frame (the parent's watchers are
    /// told then); perhaps, not necessarily, when only an ancestor's did.
    explicit TransformWatcher(bool ownChangesOnly) : ownChangesOnly_(ownChangesOnly) {}
    /// A copy watches nothing until it is added to a transform of its own.
    TransformWatcher(const TransformWatcher& other)
        : ownChangesOnly_(other.ownChangesOnly_), placesGroup_(other.placesGroup_) {}
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    virtual ~TransformWatcher() = default;

    /// The transform watched, or nullptr.
    Transform* watchedTransform() const { return watched_; }
    /// The next watcher of the same transform (see Transform::firstWatcher), or nullptr.
    TransformWatcher* nextWatcher() const { return nextWatcher_; }

protected:
    /// For RenderGroup alone: every moving thing has one, and the flush tells it of each move
    /// straight, without a virtual call.
    struct PlacesGroup {};
    explicit TransformWatcher(PlacesGroup) : placesGroup_(true) {}

    /// Called at the scene's flush after the watched transform or one of its ancestors changed
    /// (possibly to the same placement). Must not change transforms or the hierarchy.
    virtual void WorldPlacementMayHaveChanged() = 0;
    /// Called straight after the watched transform was given another parent, quiet or not (it may then
    /// watch another transform instead, but must not change transforms or the hierarchy).
    virtual void WatchedTransformReparented() {}

private:
    friend class Transform;
    friend class Scene;
    friend void TellWatcher(TransformWatcher& w, const Transform& watched);
    TransformWatcher* nextWatcher_ = nullptr; // the next watcher of the same transform
    Transform* watched_ = nullptr;
    // In one byte, so that a group's own fields start right behind (RenderGroup's first line).
    bool ownChangesOnly_ : 1 = false;
    bool placesGroup_ : 1 = false; // a RenderGroup (Scene::FlushTransformChanges)
    bool quiet_ : 1 = false;       // on the list, but neither counted nor told (SetWatcherQuiet)
};

} // namespace engine
