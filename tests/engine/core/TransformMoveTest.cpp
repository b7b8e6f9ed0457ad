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

} // namespace
