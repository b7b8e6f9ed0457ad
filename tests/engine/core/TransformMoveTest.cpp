// A move by a delta in the transform's own axes lands exactly, bit for bit, where turning the
// delta by the world rotation and adding it puts it, whatever the delta holds: the game's
// replays and reports depend on the same bits however the move is computed.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

using namespace engine;

namespace {

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TransformMove, TranslateInOwnAxesGivesTheTurnedDeltasBitsForEveryKindOfNumber) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        const char* what;
        Vector3 delta;
    } moves[] = {
        {"plain", {0.25f, 0.f, -1.5f}},    {"negative zero", {-0.f, -0.f, 0.5f}},
        {"all zero", {0.f, 0.f, 0.f}},     {"subnormal", {tiny, 0.f, -tiny}},
        {"infinite", {inf, 0.f, 1.f}},     {"not a number", {nan, 1.f, 0.f}},
        {"huge", {3e38f, -3e38f, 1e-30f}},
    };
    // Unturned (where the move may skip the turn) and turned, each starting at a zero that a
    // negative-zero delta would flip, and off the origin.
    const struct {
        Quaternion rotation;
        Vector3 start;
    } starts[] = {
        {Quaternion(1, 0, 0, 0), {-0.f, 0.f, -0.f}},
        {Quaternion(1, 0, 0, 0), {4.f, 1.f, -2.f}},
        {Quat::Euler(0.f, 30.f, 0.f), {-0.f, 0.f, 3.f}},
    };
    for (const auto& s : starts)
        for (const auto& m : moves) {
            Scene scene{"moves", 1};
            Transform& t = scene.CreateGameObject("mover").transform();
            t.SetLocalRotation(s.rotation);
            t.SetLocalPosition(s.start);
            const Vector3 want = t.position() + t.rotation() * m.delta;
            t.Translate(m.delta, Space::Self);
            EXPECT_TRUE(SameBits(t.position(), want))
                << m.what << " from (" << s.start.x << ", " << s.start.y << ", " << s.start.z << ")";
        }
}

TEST(TransformMove, TranslateAndTurnEndsAsTranslateThenRotateByDo) {
    // Twins, one moved and turned in one call, the other step by step; the turned part is the
    // mover itself, its child, or its parent (whose turn the move must not see yet).
    Scene scene{"moves", 1};
    auto build = [&scene](const char* name) {
        Transform& top = scene.CreateGameObject(name).transform();
        top.SetLocalRotation(Quat::Euler(0.f, 20.f, 0.f));
        Transform& mid = scene.CreateGameObject("mid", &top).transform();
        mid.SetLocalPosition({1.f, 0.f, 2.f});
        mid.SetLocalRotation(Quat::Euler(0.f, -35.f, 0.f));
        Transform& low = scene.CreateGameObject("low", &mid).transform();
        low.SetLocalPosition({0.f, 0.5f, 0.25f});
        return std::array<Transform*, 3>{&top, &mid, &low};
    };
    const std::array<Transform*, 3> one = build("one"), two = build("two");
    const Quaternion step = Quat::AngleAxis(7.5f, Vec::up);
    const Vector3 delta{0.3f, 0.f, -0.2f};
    for (int part : {1, 2, 0}) {
        for (int frame = 0; frame < 5; ++frame) {
            one[1]->TranslateAndTurn(delta, *one[part], step);
            two[1]->Translate(delta, Space::Self);
            two[part]->RotateBy(step);
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(SameBits(one[k]->position(), two[k]->position()))
                << "part " << part << ", node " << k;
            const Quaternion a = one[k]->rotation(), b = two[k]->rotation();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "part " << part << ", node " << k;
        }
    }
}

TEST(TransformMove, AKeptStepMovesAsTranslateInOwnAxesDoesWhateverChangesBetweenMoves) {
    // Twins frame after frame, one moved by Translate, the other by TranslateKept; between
    // moves the delta, the mover's turn, its parent's turn or scale, or its parent change, and
    // one kept step serves two movers in turn.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Vector3 deltas[] = {
        {0.f, 0.f, 0.4f}, {0.f, 0.f, 0.4f}, {-0.f, 0.f, 0.4f}, {tiny, 0.f, 0.3f}, {0.f, 0.f, 0.35f}};
    const struct {
        const char* what;
        void (*between)(Transform& mover, Transform& parent, Transform& other, int frame);
    } changes[] = {
        {"nothing", [](Transform&, Transform&, Transform&, int) {}},
        {"mover turned",
         [](Transform& m, Transform&, Transform&, int f) {
             if (f % 3 == 1) m.SetLocalRotation(Quat::Euler(0.f, 15.f * f, 0.f));
         }},
        {"parent turned",
         [](Transform&, Transform& p, Transform&, int f) {
             if (f % 4 == 2) p.SetLocalRotation(Quat::Euler(0.f, -25.f * f, 0.f));
         }},
        {"parent scaled",
         [](Transform&, Transform& p, Transform&, int f) {
             if (f % 4 == 3) p.SetLocalScale(Vector3(1.f + 0.5f * f));
         }},
        {"parent changed",
         [](Transform& m, Transform& p, Transform&, int f) {
             if (f % 3 == 2) m.SetParent(m.parent() ? nullptr : &p);
         }},
        {"parent moved",
         [](Transform&, Transform& p, Transform&, int f) {
             p.Translate({0.1f * f, 0.f, 0.f});
         }},
    };
    const Quaternion parentTurns[] = {Quaternion(1, 0, 0, 0), Quat::Euler(0.f, 40.f, 0.f)};
    for (const auto& c : changes)
        for (const Quaternion& parentTurn : parentTurns) {
            Scene scene{"kept", 1};
            struct Twin {
                Transform *parent, *mover, *other;
            };
            auto build = [&](const char* name) {
                Transform& parent = scene.CreateGameObject(name).transform();
                parent.SetLocalRotation(parentTurn);
                Transform& mover = scene.CreateGameObject("mover", &parent).transform();
                mover.SetLocalRotation(Quat::Euler(0.f, 70.f, 0.f));
                Transform& other = scene.CreateGameObject("other", &parent).transform();
                other.SetLocalRotation(Quat::Euler(0.f, -10.f, 0.f));
                return Twin{&parent, &mover, &other};
            };
            const Twin one = build("one"), two = build("two");
            Transform::KeptStep kept;
            for (int frame = 0; frame < 12; ++frame) {
                const Vector3& delta = deltas[frame % std::size(deltas)];
                c.between(*one.mover, *one.parent, *one.other, frame);
                c.between(*two.mover, *two.parent, *two.other, frame);
                one.mover->Translate(delta, Space::Self);
                two.mover->TranslateKept(delta, kept);
                if (frame % 5 == 4) {
                    one.other->Translate(delta, Space::Self);
                    two.other->TranslateKept(delta, kept);
                }
                ASSERT_TRUE(SameBits(one.mover->position(), two.mover->position()))
                    << c.what << ", frame " << frame;
                ASSERT_TRUE(SameBits(one.other->position(), two.other->position()))
                    << c.what << ", frame " << frame;
            }
        }
}

} // namespace

namespace {

TEST(TransformMove, FourMovesAndTurnsAtOnceEndAsFourInTurn) {
    // Twins, four movers each with a part turned under a plain and a turned container: one set
    // moved and turned four at once, the other one by one. The steps cover what the normalising
    // divides by: an ordinary turn, nothing (a zero quaternion), lengths that underflow, that
    // overflow, negative zeros and NaN; the last part is the first mover, as a part may be.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quaternion ordinary = Quat::AngleAxis(7.5f, Vec::up);
    const struct {
        const char* what;
        std::array<Quaternion, 4> steps;
    } cases[] = {
        {"ordinary",
         {ordinary, Quat::AngleAxis(-31.f, Vec::up), ordinary, Quat::AngleAxis(90.f, Vec::right)}},
        {"zero and underflow",
         {Quaternion(0, 0, 0, 0), ordinary, Quaternion(tiny, 0, -tiny, 0), Quaternion(1e-20f, 0, 1e-20f, 0)}},
        {"overflow and signs",
         {Quaternion(3e38f, 0, 3e38f, 0), Quaternion(-0.f, -0.f, -0.f, -0.f), ordinary,
          Quaternion(-1, -0.f, 0, -0.f)}},
        {"not a number", {ordinary, Quaternion(nan, 0, 0, 0), ordinary, Quaternion(1, nan, 0, 0)}},
    };
    const Vector3 deltas[4] = {{0.3f, 0.f, -0.2f}, {-0.f, 0.f, 0.f}, {tiny, 0.f, 1.f}, {-2.f, 0.f, 0.5f}};
    for (const bool turnedContainer : {false, true})
        for (const auto& c : cases) {
            Scene scene{"moves", 1};
            auto build = [&](const char* name) {
                Transform& top = scene.CreateGameObject(name).transform();
                if (turnedContainer) top.SetLocalRotation(Quat::Euler(0.f, 20.f, 0.f));
                std::array<Transform*, 4> movers{}, parts{};
                for (std::size_t i = 0; i < 4; ++i) {
                    movers[i] = &scene.CreateGameObject("mover", &top).transform();
                    movers[i]->SetLocalPosition({static_cast<float>(i), 0.f, -1.f});
                    movers[i]->SetLocalRotation(Quat::Euler(0.f, 15.f * static_cast<float>(i), 0.f));
                    parts[i] = &scene.CreateGameObject("part", movers[i]).transform();
                    parts[i]->SetLocalRotation(Quat::Euler(0.f, -40.f * static_cast<float>(i), 0.f));
                }
                parts[3] = movers[0];
                return std::pair{movers, parts};
            };
            const auto [fourMovers, fourParts] = build("four");
            const auto [oneMovers, oneParts] = build("one");
            Transform* const movers[4] = {fourMovers[0], fourMovers[1], fourMovers[2], fourMovers[3]};
            Transform* const parts[4] = {fourParts[0], fourParts[1], fourParts[2], fourParts[3]};
            const Quaternion steps[4] = {c.steps[0], c.steps[1], c.steps[2], c.steps[3]};
            for (int frame = 0; frame < 3; ++frame) {
                Transform::TranslateAndTurnFour(movers, deltas, parts, steps);
                for (std::size_t i = 0; i < 4; ++i)
                    oneMovers[i]->TranslateAndTurn(deltas[i], *oneParts[i], steps[i]);
            }
            for (std::size_t i = 0; i < 4; ++i)
                for (auto [a, b] :
                     {std::pair{fourMovers[i], oneMovers[i]}, std::pair{fourParts[i], oneParts[i]}}) {
                    const Quaternion qa = a->localRotation(), qb = b->localRotation();
                    EXPECT_EQ(std::memcmp(&qa, &qb, sizeof qa), 0) << c.what << ", " << i;
                    EXPECT_TRUE(SameBits(a->position(), b->position())) << c.what << ", " << i;
                }
        }
}

TEST(TransformMove, AMoveOnACurrentCacheReadsBackAsARecomputeWouldLeaveIt) {
    // Twins under the same container: one is read before it moves (its cache is current, so the
    // move may bring the cache up to date itself), the other is marked stale first (its read
    // recomputes). Both, and a child below each, must read back the same bits, also when the
    // container moved in between and was left unread.
    const float tiny = std::numeric_limits<float>::denorm_min();
    enum class Container { None, Offset, Turned, Scaled, OffsetMovedLater };
    enum class Move { Translate, SetPosition, SetLocalPosition };
    const Container containers[] = {Container::None, Container::Offset, Container::Turned, Container::Scaled,
                                    Container::OffsetMovedLater};
    const Move moves[] = {Move::Translate, Move::SetPosition, Move::SetLocalPosition};
    const Vector3 values[] = {
        {0.25f, 0.f, -1.5f}, {-0.f, -0.f, -0.f}, {tiny, 0.f, -tiny}, {1e7f, 2.f, -3e-7f}};
    for (Container container : containers)
        for (Move move : moves)
            for (const Vector3& v : values) {
                Scene scene{"moves", 1};
                Transform* top = nullptr;
                if (container != Container::None) {
                    top = &scene.CreateGameObject("container").transform();
                    top->SetLocalPosition({3.f, 0.f, -1.f});
                    if (container == Container::Turned) top->SetLocalRotation(Quat::Euler(0.f, 40.f, 0.f));
                    if (container == Container::Scaled) top->SetLocalScale(Vector3(1.5f));
                }
                std::array<Transform*, 2> movers{}, children{};
                for (std::size_t k = 0; k < 2; ++k) {
                    movers[k] = &scene.CreateGameObject("mover", top).transform();
                    movers[k]->SetLocalPosition({-0.f, 0.5f, 2.f});
                    children[k] = &scene.CreateGameObject("child", movers[k]).transform();
                    children[k]->SetLocalPosition({0.f, 0.f, 0.75f});
                    (void)children[k]->position();
                }
                const std::uint32_t versionBefore = movers[0]->version();
                movers[1]->SetLocalScale(movers[1]->localScale()); // stale, same values
                if (container == Container::OffsetMovedLater) {    // moved, left stale until read
                    top->SetLocalScale(top->localScale());
                    top->SetLocalPosition({3.5f, 0.f, -0.5f});
                }
                for (Transform* t : movers) {
                    if (move == Move::Translate) t->Translate(v, Space::Self);
                    if (move == Move::SetPosition) t->SetPosition(v);
                    if (move == Move::SetLocalPosition) t->SetLocalPosition(v);
                }
                const auto what = [&] {
                    return "container " + std::to_string(static_cast<int>(container)) + ", move " +
                           std::to_string(static_cast<int>(move)) + ", value (" + std::to_string(v.x) + ", " +
                           std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
                };
                EXPECT_NE(movers[0]->version(), versionBefore) << what();
                for (auto* pair : {&movers, &children}) {
                    const Transform& a = *(*pair)[0];
                    const Transform& b = *(*pair)[1];
                    EXPECT_TRUE(SameBits(a.position(), b.position())) << what();
                    EXPECT_TRUE(SameBits(a.lossyScale(), b.lossyScale())) << what();
                    const Quaternion qa = a.rotation(), qb = b.rotation();
                    EXPECT_EQ(std::memcmp(&qa, &qb, sizeof qa), 0) << what();
                }
            }
}

} // namespace
