// The touch area hands each finger to one stick by the half where it landed; each stick keeps
// its handle inside the ring and reports deflection and angle.
#include "tests/game/tank/PlayerTankScene.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;

// Sets up just the canvas, the touch area and the two sticks, with no tank. The constructor ends
// with one frame, so the sticks have their screen positions before a test reads them through
// Centre. Pointer positions are screen pixels with y growing upwards, and tests may send touches
// without running further frames.
struct SticksScene {
    explicit SticksScene(int width = 1280, int height = 720, bool hasScaler = true) : w(width), h(height) {
        scene.BeginBuild();
        sticks.Build(scene, hasScaler);
        scene.EndBuild();
        Frame();
    }
    void Frame() {
        scene.ui().Layout(w, h);
        scene.Tick(1.f / 60.f);
    }
    Vector2 Centre(const CustomJoystick& s) const { return {s.startPos.x, s.startPos.y}; }
    void Down(int id, Vector2 p) { scene.ui().PointerDown(id, p); }
    void Move(int id, Vector2 p) { scene.ui().PointerMove(id, p); }
    void Up(int id, Vector2 p) { scene.ui().PointerUp(id, p); }

    Scene scene{"sticks", 1};
    int w, h;
    Sticks sticks;
};

TEST(Joystick, TwoFingersDriveAndAimAtOnce) {
    SticksScene s;
    CustomJoystick& move = *s.sticks.movement;
    CustomJoystick& aim = *s.sticks.shoot;
    // On the 1280 px screen finger 0 lands at about x 230 and finger 1 at x 1080, on either side
    // of the middle at 640.
    s.Down(0, s.Centre(move) + Vector2(30.f, 0.f));
    s.Down(1, s.Centre(aim) + Vector2(0.f, -40.f));
    EXPECT_TRUE(move.isDraging);
    EXPECT_TRUE(aim.isDraging);
    EXPECT_EQ(move.dragFingerID, 0);
    EXPECT_EQ(aim.dragFingerID, 1);

    // Dragging the driving finger across to the right half keeps it on the movement stick.
    s.Move(0, {900.f, 200.f});
    // x 900 is past 640, so a choice by current position would pass the finger to the other stick.
    // The finger id taken on landing decides instead.
    EXPECT_EQ(move.dragFingerID, 0);
    EXPECT_EQ(aim.dragFingerID, 1);

    s.Up(0, {900.f, 200.f});
    EXPECT_FALSE(move.isDraging);
    EXPECT_FALSE(move.HasFinger());
    EXPECT_TRUE(aim.isDraging) << "lifting the driving finger must not release the aiming stick";
    EXPECT_FLOAT_EQ(aim.GetInputAngles(), 180.f);
}

TEST(Joystick, ASecondFingerOnAHeldHalfIsIgnoredUntilItTouchesAgain) {
    SticksScene s;
    CustomJoystick& move = *s.sticks.movement;
    s.Down(0, s.Centre(move));
    // Finger 1 lands at about (250, 250), on the left half that finger 0 already holds. It is
    // neither queued for that stick nor passed to the other one.
    s.Down(1, s.Centre(move) + Vector2(50.f, 50.f));
    EXPECT_EQ(move.dragFingerID, 0);
    EXPECT_FALSE(s.sticks.shoot->HasFinger());

    s.Up(0, s.Centre(move));
    s.Move(1, s.Centre(move) + Vector2(60.f, 0.f));
    EXPECT_FALSE(move.HasFinger()) << "the second finger never claimed the stick";
    EXPECT_EQ(move.GetInputValue(), 0.f);

    s.Up(1, s.Centre(move));
    // A stick is claimed by a fresh touch, not by a move, so finger 1 is lifted first and then put
    // down again while the stick is free.
    s.Down(1, s.Centre(move) + Vector2(60.f, 0.f));
    EXPECT_EQ(move.dragFingerID, 1);
}

TEST(Joystick, TheHandleStaysInsideTheRingAndSnapsBackOnRelease) {
    SticksScene s;
    CustomJoystick& move = *s.sticks.movement;
    const Vector2 c = s.Centre(move);
    EXPECT_FLOAT_EQ(move.radius, 100.f);
    s.Down(0, c + Vector2(40.f, 0.f));
    EXPECT_NEAR(move.GetInputValue(), 0.4f, 1e-5f) << "inside the ring the handle sits under the finger";

    s.Move(0, c + Vector2(0.f, 200.f)); // twice the radius, straight up
    EXPECT_NEAR(move.GetInputDirection().x, 0.f, 1e-4f);
    // The direction is the handle's offset in pixels, not a unit vector: 200 px up is cut to the
    // radius of 100, and the value becomes 100 / 100 = 1.
    EXPECT_NEAR(move.GetInputDirection().y, 100.f, 1e-4f);
    EXPECT_FLOAT_EQ(move.GetInputValue(), 1.f);

    s.Up(0, c + Vector2(0.f, 200.f));
    EXPECT_EQ(move.GetInputDirection(), Vector2(0.f));
    EXPECT_EQ(move.GetInputAngles(), 0.f);
}

struct AngleCase {
    Vector2 offset;
    float degrees;
};

// The angle matches atan2(x, y) in degrees, folded into 0 to 360: (-30, 30) gives -45, which is
// reported as 315.
TEST(Joystick, AnglesAreClockwiseFromScreenUp) {
    const AngleCase cases[] = {
        {{0.f, 50.f}, 0.f},    {{50.f, 0.f}, 90.f},  {{0.f, -50.f}, 180.f},
        {{-50.f, 0.f}, 270.f}, {{30.f, 30.f}, 45.f}, {{-30.f, 30.f}, 315.f},
    };
    SticksScene s;
    CustomJoystick& aim = *s.sticks.shoot;
    for (const AngleCase& c : cases) {
        s.Down(3, s.Centre(aim) + c.offset);
        EXPECT_NEAR(aim.GetInputAngles(), c.degrees, 1e-3f) << c.offset.x << "," << c.offset.y;
        s.Up(3, s.Centre(aim));
    }
    EXPECT_EQ(aim.GetInputAngles(), 0.f) << "a stick at rest reports 0";
}

struct ScaleCase {
    int width, height;
    float canvasScale;
    float fullPushValue; // deflection with the finger far outside the ring
};

TEST(Joystick, CanvasScaleConvertsTheRingToScreenPixels) {
    // Full deflection reads 1 at scale 1 and above, but only the scale itself on a smaller
    // canvas: the deflection divides screen pixels by canvas units.
    const ScaleCase cases[] = {{1280, 720, 1.f, 1.f}, {2560, 1440, 2.f, 1.f}, {640, 360, 0.5f, 0.5f}};
    for (const ScaleCase& c : cases) {
        SticksScene s(c.width, c.height);
        CustomJoystick& move = *s.sticks.movement;
        EXPECT_FLOAT_EQ(move.realRadius, 100.f * c.canvasScale) << c.width;
        const Vector2 centre = s.Centre(move);
        EXPECT_NEAR(centre.x, 200.f * c.canvasScale, 1e-3f);
        // The finger is 2.5 radii out. At 640 by 360 the ring's radius is 50 px, so the handle
        // stops at 50 and the value is 50 / 100 = 0.5. At 2560 by 1440 the handle stops at 200,
        // and 200 / 100 is capped at 1.
        s.Down(0, centre + Vector2(250.f * c.canvasScale, 0.f));
        EXPECT_NEAR(move.GetInputDirection().x, 100.f * c.canvasScale, 1e-3f) << "handle on the ring's edge";
        EXPECT_NEAR(move.GetInputValue(), c.fullPushValue, 1e-5f);
        EXPECT_NEAR(move.GetInputAngles(), 90.f, 1e-3f);
        s.Up(0, centre);
    }
}

TEST(Joystick, WithoutAScalerTheRingIsMeasuredInCanvasUnits) {
    SticksScene s(1280, 720, false);
    CustomJoystick& move = *s.sticks.movement;
    EXPECT_FLOAT_EQ(move.realRadius, move.radius);
    s.Down(0, s.Centre(move) + Vector2(0.f, 300.f));
    EXPECT_NEAR(move.GetInputDirection().y, 100.f, 1e-3f);
    EXPECT_NEAR(move.GetInputValue(), 1.f, 1e-5f);
}

TEST(Joystick, TheHalvesSplitTheScreenWhateverTheCanvasScale) {
    // On a canvas scaled by 2 a touch at 1000 px is still on the left of a 2560 px screen.
    SticksScene s(2560, 1440);
    // The middle is 2560 / 2 = 1280 px, so 1000 falls left and 1400 right. Measured against half
    // the canvas width, 640 units, both touches would have gone right.
    s.Down(0, {1000.f, 300.f});
    EXPECT_EQ(s.sticks.movement->dragFingerID, 0);
    s.Down(1, {1400.f, 300.f});
    EXPECT_EQ(s.sticks.shoot->dragFingerID, 1);
}

} // namespace
