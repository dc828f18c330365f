/*
 * Checks the way from a point on the screen to the object under it: the camera converts between
 * pixels, viewport and world units, and a ray cast picks the box collider at the resulting point.
 * The fixture's helpers put boxes and cameras straight into a scene, where a smaller z is nearer
 * to the viewer. Only the camera shake test advances frames; the others read the result right
 * after setting things up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "support/SceneDriver.h"

using namespace eng;
using testing_support::SceneDriver;

namespace {

class PickingTest : public ::testing::Test {
protected:
    // The position is written as a local one, so it is also the world position until a test gives
    // the box a parent.
    BoxCollider2D* Box(const std::string& name, const std::string& tag, Vec3 position, Vec2 size = {1, 1}) {
        GameObject* object = driver.scene.CreateObject(name);
        object->tag = tag;
        object->transform().localPosition = position;
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }

    Camera* MakeCamera(Vec2 screen) {
        GameObject* object = driver.scene.CreateObject("Main Camera");
        object->tag = "MainCamera";
        object->transform().localPosition = {0, 0, -10};
        auto* camera = object->AddComponent<Camera>();
        camera->SetScreenSize(screen);
        return camera;
    }

    SceneDriver driver;
};

TEST_F(PickingTest, TheNearestColliderUnderThePointWinsWithItsTag) {
    Scene& scene = driver.scene;
    BoxCollider2D* card = Box("Card", "Card", {0, 0, 0}, {2, 2});
    // Hero covers x 0 to 1 and y -0.5 to 0.5, so (0.6, 0.2) lies on all three boxes and depth
    // alone decides: -1 before 0 before 5.
    BoxCollider2D* hero = Box("Hero", "Hero", {0.5f, 0, -1});  // in front of the card
    Box("Far", "Far", {0, 0, 5}, {10, 10});

    RaycastHit hit = Physics::Raycast(scene, {0.6f, 0.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, &hero->gameObject());
    EXPECT_EQ(hit.tag, "Hero");
    // (-0.9, 0.9) is outside Hero but inside Card, which spans -1 to 1. (4.5, 4.5) is only on Far,
    // which spans -5 to 5, and x 5.5 misses everything.
    EXPECT_EQ(Physics::Raycast(scene, {-0.9f, 0.9f}).tag, "Card");
    EXPECT_EQ(Physics::Raycast(scene, {4.5f, 4.5f}).tag, "Far");
    EXPECT_FALSE(Physics::Raycast(scene, {5.5f, 0}));

    // Inactive objects and disabled colliders are not there.
    hero->gameObject().SetActive(false);
    EXPECT_EQ(Physics::Raycast(scene, {0.6f, 0.2f}).tag, "Card");
    card->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast(scene, {0.6f, 0.2f}).tag, "Far");

    // At equal depth the later-created collider wins.
    Box("First", "First", {10, 0, 0});
    Box("Second", "Second", {10, 0, 0});
    EXPECT_EQ(Physics::Raycast(scene, {10, 0}).tag, "Second");
}

TEST_F(PickingTest, CollidersFollowParentScaleAndOffset) {
    GameObject* parent = driver.scene.CreateObject("Board");
    parent->transform().localPosition = {3, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    BoxCollider2D* box = Box("Cell", "Cell", {1, 0, 0});
    // With false the local position is left as it is, so (1, 0, 0) now counts in the parent's
    // scaled space.
    box->transform().SetParent(&parent->transform(), false);
    box->offset = {0.5f, 0};
    // World centre 3 + 2·1 + 2·0.5 = 6; size 2 × 2.
    EXPECT_EQ(box->WorldBounds(), (Rect{5, -1, 2, 2}));
    // The bounds run from x 5 to 7 and y -1 to 1, so 6.9 is just inside and 4.9 just outside.
    EXPECT_TRUE(Physics::Raycast(driver.scene, {6.9f, 0.9f}));
    EXPECT_FALSE(Physics::Raycast(driver.scene, {4.9f, 0}));
}

TEST_F(PickingTest, ScreenAndWorldPointsRoundTripThroughTheCamera) {
    Camera* camera = MakeCamera({1080, 1920});
    // Half the height of the view in world units: 8 up and 8 down, and 8 · 1080/1920 = 4.5 to
    // either side.
    camera->orthographicSize = 8;
    camera->transform().localPosition = {1, 2, -10};

    Vec2 center = camera->WorldToScreen({1, 2, 0});
    EXPECT_NEAR(center.x, 540, 1e-3f);
    EXPECT_NEAR(center.y, 960, 1e-3f);
    // The top-left pixel corner is half the view up and left of the centre; y runs down.
    Vec3 topLeft = camera->ScreenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, 1 - 8 * 1080.0f / 1920.0f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 2 + 8, 1e-4f);
    for (Vec2 px : {Vec2{0, 0}, Vec2{1079, 3}, Vec2{200.5f, 1500.25f}}) {
        Vec2 back = camera->WorldToScreen(camera->ScreenToWorld(px));
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
    }
    // Viewport coordinates run from 0 to 1 with y upwards. World y 10 is 2 + 8, the top edge, and
    // so becomes 1.
    Vec3 viewport = camera->WorldToViewport({1, 10, 0});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.y, 1, 1e-5f);
    // 0.25 is half way from the centre to the left edge, 1 - 2.25 = -1.25, and 0.75 is half way
    // up, 2 + 4 = 6.
    Vec3 world = camera->ViewportToWorld({0.25f, 0.75f, 0});
    EXPECT_NEAR(world.x, 1 - 0.5f * 8 * 1080.0f / 1920.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2 + 4, 1e-4f);

    // A tap on the screen picks the card drawn there.
    Box("Card", "Card", {3, -1, 0});
    // The point lies on the card, which spans x 2.5 to 3.5 and y -1.5 to -0.5, and it must still
    // do so after the trip through pixels.
    RaycastHit hit = Physics::RaycastFromScreen(driver.scene, *camera, camera->WorldToScreen({3.3f, -1.2f, 0}));
    EXPECT_EQ(hit.tag, "Card");
}

TEST_F(PickingTest, ANarrowScreenWidensTheViewInsteadOfCroppingTheBoard) {
    Camera* camera = MakeCamera({1080, 1920});
    camera->orthographicSize = 5;
    camera->minHalfWidth = 3;
    // 9:16: 5 · 9/16 = 2.81 would cut the sides, so the view grows taller.
    EXPECT_NEAR(camera->HalfHeight(), 3 * 1920.0f / 1080.0f, 1e-4f);
    EXPECT_NEAR(camera->HalfWidth(), 3, 1e-4f);
    camera->SetScreenSize({1080, 2520});  // 9:21
    EXPECT_NEAR(camera->HalfWidth(), 3, 1e-4f);
    camera->SetScreenSize({1536, 2048});  // 3:4: wide enough already
    // 5 · 1536/2048 = 3.75 is already more than the minimum of 3, so the configured size applies
    // unchanged.
    EXPECT_FLOAT_EQ(camera->HalfHeight(), 5);
    EXPECT_GE(camera->HalfWidth(), 3);
}

TEST_F(PickingTest, TheMainCameraIsTheTaggedActiveOne) {
    GameObject* other = driver.scene.CreateObject("Other");
    Camera* plain = other->AddComponent<Camera>();
    // Without a tagged camera an untagged one is used, and the last check shows the same once the
    // tagged one is inactive.
    EXPECT_EQ(Camera::Main(driver.scene), plain);
    Camera* main = MakeCamera({1080, 1920});
    EXPECT_EQ(Camera::Main(driver.scene), main);
    EXPECT_EQ(Camera::Main(), main);
    main->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(driver.scene), plain);
}

TEST_F(PickingTest, ACameraShakeMovesAroundTheRestPositionAndEndsExactlyOnIt) {
    // A fixed seed makes the offsets repeatable, so the lower bound on the furthest one cannot
    // fail by chance.
    Random::Seed(7);
    Camera* camera = MakeCamera({1080, 1920});
    Transform& t = camera->transform();
    t.localPosition = {0.25f, -0.5f, -10};
    auto* shake = camera->gameObject().AddComponent<CameraShake>();
    driver.Frame();

    shake->Shake();
    float furthest = 0;
    for (int i = 0; i < 9; ++i) {
        driver.Frame();
        Vec3 d = t.localPosition - Vec3{0.25f, -0.5f, -10};
        EXPECT_EQ(d.z, 0);
        furthest = std::max(furthest, d.Length());
        EXPECT_LE(d.Length(), shake->strength + 1e-5f);
    }
    EXPECT_GT(furthest, 0.02f);
    // A second shake during the first keeps the first rest position.
    shake->Shake(0.2f, 0.3f);
    driver.Frames(30);
    EXPECT_FALSE(shake->IsShaking());
    // Compared without a tolerance: the rest position has to be restored as it was, since adding
    // and subtracting offsets could leave rounding errors.
    EXPECT_EQ(t.localPosition, (Vec3{0.25f, -0.5f, -10}));

    // Turned off halfway, it puts the camera back at once.
    shake->Shake();
    driver.Frames(3);
    // No frame runs between this call and the check, so disabling the component must itself
    // restore the position.
    shake->SetEnabled(false);
    EXPECT_EQ(t.localPosition, (Vec3{0.25f, -0.5f, -10}));
}

}  // namespace
