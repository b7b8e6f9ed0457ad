#pragma once
// Something that keeps a value derived from a transform's world placement (a renderer's world
// bounds). Changing a transform only marks it and, when a watcher sits in its subtree, puts it
// on its scene's list of changed transforms; once a frame the scene walks the changed subtrees
// and tells each watcher on the way (Scene::FlushTransformChanges). So a watcher hears of a
// change made directly or through any ancestor, once a frame however many changes were made,
// and a transform with nothing watching below it costs nothing to move.

namespace engine {

class Transform;

class TransformWatcher {
public:
    TransformWatcher() = default;
    /// A copy watches nothing until it is added to a transform of its own.
    TransformWatcher(const TransformWatcher&) {}
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    virtual ~TransformWatcher() = default;

    /// The transform watched, or nullptr.
    Transform* watchedTransform() const { return watched_; }

protected:
    /// Called at the scene's flush after the watched transform or one of its ancestors changed
    /// (possibly to the same placement). Must not change transforms or the hierarchy.
    virtual void WorldPlacementMayHaveChanged() = 0;

private:
    friend class Transform;
    friend class Scene;
    TransformWatcher* nextWatcher_ = nullptr; // the next watcher of the same transform
    Transform* watched_ = nullptr;
};

} // namespace engine
