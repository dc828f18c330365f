/*
 * Drives a scene frame by frame and checks when component hooks run, how objects are destroyed and
 * found, how placements combine through parents, and how events treat their subscribers. Recorder
 * components append a line per hook to one shared list, and the tests compare that list with the
 * exact order they expect. Many tests clear the list midway, so that only the hooks after that
 * point are compared. Destruction by request takes effect when a frame ends, so those tests run a
 * frame before expecting handles to be empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Object.h"
#include "support/SceneDriver.h"

using namespace eng;
using testing_support::SceneDriver;

namespace {

// Kept outside the fixture so it outlives any scene: hooks that run while a scene is being torn
// down can still write here.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string label;
    GameObject* spawnOnStart = nullptr;

protected:
    // Hooks that run inside AddComponent come before a label could be set: use the object's name.
    std::string L() const {
        return label.empty() ? name() : label;
    }
    void Awake() override {
        g_calls.push_back(L() + ".Awake");
    }
    void OnEnable() override {
        g_calls.push_back(L() + ".OnEnable");
    }
    void OnDisable() override {
        g_calls.push_back(L() + ".OnDisable");
    }
    void Start() override {
        g_calls.push_back(L() + ".Start");
    }
    void Update() override {
        g_calls.push_back(L() + ".Update");
    }
    void OnDestroy() override {
        g_calls.push_back(L() + ".OnDestroy");
    }
};

// Finds its sibling in Awake: only works if Awake runs after the whole template was built.
class NeedsSibling : public Component {
public:
    bool foundSibling = false;

protected:
    void Awake() override {
        foundSibling = GetComponent<Recorder>() != nullptr;
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a new fixture and so a new scene, but this list is global and would carry
        // over hooks from the test before, including those of its teardown.
        g_calls.clear();
    }
    SceneDriver driver;
};

TEST_F(SceneTest, HooksRunInLifecycleOrderAndStartPrecedesFirstUpdate) {
    GameObject* object = driver.scene.CreateObject("a");
    auto* rec = object->AddComponent<Recorder>();
    rec->label = "a";
    // Both hooks ran inside AddComponent, before the label was set, so these lines carry the
    // object's name. It is the same text as the label, which keeps the expected list uniform.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    driver.Frame();
    driver.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(SceneTest, EveryFrameHooksRunInCreationOrder) {
    for (const char* label : {"first", "second", "third"}) {
        driver.scene.CreateObject(label)->AddComponent<Recorder>()->label = label;
    }
    driver.Frame();
    // Discards Awake, OnEnable and the first frame's Start, leaving a frame that holds nothing but
    // updates.
    g_calls.clear();
    driver.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Update", "second.Update", "third.Update"}));
}

TEST_F(SceneTest, InstantiateRunsAwakeAfterTheWholeTemplateIsBuilt) {
    Template builder = [](Scene& scene) {
        GameObject* root = scene.CreateObject("root");
        // Added before the Recorder on purpose. If Awake ran inside this call, as it does outside
        // a template, there would be no sibling yet and foundSibling would stay false.
        auto* needs = root->AddComponent<NeedsSibling>();
        (void)needs;
        root->AddComponent<Recorder>()->label = "root";
        return root;
    };
    GameObject* made = driver.scene.Instantiate(builder);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetComponent<NeedsSibling>()->foundSibling);
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    GameObject* parent = driver.scene.CreateObject("parent");
    GameObject* child = driver.scene.CreateObject("child", &parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    rec->label = "child";
    // Handles turn empty when their target is destroyed, which the raw pointers above can't show;
    // after the frame only the handles may be checked.
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = rec;

    driver.scene.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still live until the end of the frame";
    EXPECT_TRUE(childRef);
    driver.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(g_calls.back(), "child.OnDestroy");
    EXPECT_EQ(driver.scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> ref = driver.scene.CreateObject("x");
    driver.scene.Destroy(ref.Get(), 0.5f);
    // Alive after 29 frames and gone after the 30th, which fits a step of 1/60 second: 29/60 is
    // about 0.483, still short of 0.5, and 30/60 reaches it.
    driver.Frames(29);
    EXPECT_TRUE(ref);
    driver.Frame();
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    GameObject* parent = driver.scene.CreateObject("p");
    GameObject* child = driver.scene.CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>()->label = "c";
    g_calls.clear();
    parent->SetActive(false);
    // The child's own flag stays true while its state in the hierarchy follows the parent. That is
    // why turning the parent back on is enough to enable the child again.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    driver.Frame();
    parent->SetActive(true);
    // No Start or Update appears, because the only frame ran while the parent was inactive.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectAwakesAndStartsOnlyWhenActivated) {
    GameObject* object = driver.scene.CreateObject("late");
    // Must come before AddComponent, since on an active object Awake and OnEnable would run inside
    // that call.
    object->SetActive(false);
    object->AddComponent<Recorder>()->label = "late";
    driver.Frames(3);
    EXPECT_TRUE(g_calls.empty());
    object->SetActive(true);
    driver.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(SceneTest, WorldPlacementComposesThroughParents) {
    GameObject* parent = driver.scene.CreateObject("p");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localEulerAngles = {0, 0, 90};
    GameObject* child = driver.scene.CreateObject("c", &parent->transform());
    child->transform().localPosition = {1, 0, 0};
    // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved
    // by (10, 0) to (10, 2).
    Vec3 world = child->transform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // Points placed together land exactly where each placed alone lands.
    child->transform().localEulerAngles = {0, 0, 30};
    const Vec2 local[3] = {{0, 0}, {1, 0}, {-3, 0.5f}};
    Vec2 placed[3];
    child->transform().TransformPoints(local, placed, 3);
    for (int i = 0; i < 3; ++i) {
        const Vec2 alone = child->transform().TransformPoint(local[i]);
        EXPECT_EQ(placed[i].x, alone.x) << i;
        EXPECT_EQ(placed[i].y, alone.y) << i;
    }
    // The child turns (1, 0) by 30 degrees and adds its own offset, giving about (1.866, 0.5). The
    // parent doubles that to (3.732, 1), turns it to (-1, 3.732) and adds 10, so x is 9.
    EXPECT_NEAR(placed[1].x, 10 - 2 * std::sin(30 * kDegToRad), 1e-4) << "turned by both";
    // Sets a world position, so the local one is worked back through the parent's move, turn and
    // scale.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().Position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().Position().y, 0, 1e-4);
    // Passing true keeps the world placement. With no parent left, local values equal world ones,
    // so the child takes over the parent's scale of 2.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-4);
    EXPECT_NEAR(child->transform().localScale.x, 2, 1e-4);
}

TEST_F(SceneTest, DestroyAllKeepsPersistentObjects) {
    Ref<GameObject> keep = driver.scene.CreateObject("overlay");
    keep->persistent = true;
    Ref<GameObject> gone = driver.scene.CreateObject("card");
    // Takes effect at once: the handle to "card" is empty without a frame being run, unlike after
    // Destroy.
    driver.scene.DestroyAll(true);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
}

// --- events --------------------------------------------------------------------------------------

class Listener : public Component {
public:
    std::vector<int> got;
    void OnMove(int n) {
        got.push_back(n);
    }
    // Stores the negated value, so one list shows both which method was called and in what order:
    // Invoke(1) leaves 1, then -1.
    void OnOther(int n) {
        got.push_back(-n);
    }
};

TEST_F(SceneTest, EventsCallInOrderRemoveBySubscriberAndMethodAndSkipDeadSubscribers) {
    Event<int> moved("Movement");
    auto* a = driver.scene.CreateObject("a")->AddComponent<Listener>();
    auto* b = driver.scene.CreateObject("b")->AddComponent<Listener>();
    std::vector<std::string> order;
    moved.Subscribe(a, &Listener::OnMove);
    moved.Subscribe(a, &Listener::OnOther);
    moved.Subscribe(b, &Listener::OnMove);
    moved.Invoke(1);
    EXPECT_EQ(a->got, (std::vector<int>{1, -1}));

    // Removal matches the subscriber and the method together, so OnMove on the same component
    // stays and still receives 2.
    moved.Unsubscribe(a, &Listener::OnOther);
    moved.Invoke(2);
    EXPECT_EQ(a->got, (std::vector<int>{1, -1, 2}));

    // Throws away earlier log lines, so the last line read below belongs to the steps that follow.
    Log::TakeRecent();
    driver.scene.Destroy(&b->gameObject());
    driver.Frame();
    moved.Invoke(3);  // b is gone: skipped, never called
    EXPECT_EQ(a->got.back(), 3);
    EXPECT_EQ(moved.SubscriberCount(), 1u);
    auto lines = Log::TakeRecent();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("destroyed without unsubscribing"), std::string::npos);
}

// A subscriber that died without unsubscribing is dropped before any removal looks for its
// address, so it can never stand in for a live one that was later given the same address.
TEST_F(SceneTest, UnsubscribingALiveSubscriberIgnoresADeadOneAtTheSameAddress) {
    Event<int> moved("Movement");
    auto* dead = driver.scene.CreateObject("dead")->AddComponent<Listener>();
    moved.Subscribe(dead, &Listener::OnMove);
    driver.scene.Destroy(&dead->gameObject());
    // The frame carries out the destroy, after which the next Listener may be given the freed
    // address. The test must hold whether or not that happens.
    driver.Frame();
    auto* live = driver.scene.CreateObject("live")->AddComponent<Listener>();
    moved.Subscribe(live, &Listener::OnMove);
    moved.Unsubscribe(live, &Listener::OnMove);
    EXPECT_EQ(moved.SubscriberCount(), 0u);
    moved.Invoke(1);
    EXPECT_TRUE(live->got.empty());
}

TEST_F(SceneTest, EndingTheSceneRunsOnDestroy) {
    {
        SceneDriver local;
        local.scene.CreateObject("last")->AddComponent<Recorder>()->label = "last";
        local.Frame();
        // Cleared just before the scope ends, so the list holds only what the driver's own
        // destruction causes: OnDisable first, then OnDestroy.
        g_calls.clear();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"last.OnDisable", "last.OnDestroy"}));
}

}  // namespace

namespace {

// Adds no behaviour; it gives the find tests a subtype that a search for Recorder must also
// return.
class SpecialRecorder : public Recorder {};

// Finds answer from lists kept per type: they must follow components made after the first
// find, subtypes, inactive objects, and both ways of destroying (a component alone, or its
// object), in creation order throughout.
TEST_F(SceneTest, FindsFollowCreationSubtypesAndEveryKindOfDestroy) {
    Scene& scene = driver.scene;
    auto names = [&scene](bool includeInactive) {
        std::vector<std::string> out;
        for (Recorder* r : scene.FindObjectsOfType<Recorder>(includeInactive)) {
            out.push_back(r->name());
        }
        return out;
    };
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<Recorder>();
    EXPECT_EQ(names(false), (std::vector<std::string>{"a"}));  // the list for Recorder is made here
    GameObject* b = scene.CreateObject("b");
    auto* special = b->AddComponent<SpecialRecorder>();
    GameObject* c = scene.CreateObject("c");
    c->AddComponent<Recorder>();
    c->SetActive(false);
    EXPECT_EQ(names(false), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(true), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(scene.FindObjectOfType<SpecialRecorder>(), special);

    scene.Destroy(special);
    scene.Destroy(a);
    // The two requests differ before the frame ends: "a" is left out at once because its whole
    // object is going, while the component on "b" is still found until the frame has run.
    EXPECT_EQ(names(true), (std::vector<std::string>{"b", "c"})) << "a destroy-requested object is not found";
    driver.Frame();
    EXPECT_EQ(names(true), (std::vector<std::string>{"c"}));
    EXPECT_EQ(scene.FindObjectOfType<SpecialRecorder>(true), nullptr);
    EXPECT_TRUE(b->IsAlive()) << "destroying a component keeps its object";
    b->AddComponent<Recorder>();
    // Order follows the creation of components, not objects: "b" is older than "c", but its new
    // Recorder is younger.
    EXPECT_EQ(names(true), (std::vector<std::string>{"c", "b"}));
}

// The every-frame pass leaves out what has nothing to do (components without an Update, starts
// still waiting for their object) without changing what runs or in which order: a start waits for
// SetEnabled as for SetActive, and a type looked for late still finds components of a concrete
// type the scene had already sorted into its lists.
TEST_F(SceneTest, IdleComponentsAndWaitingStartsKeepTheirPlaceInTheFrame) {
    Scene& scene = driver.scene;
    scene.CreateObject("quiet")->AddComponent<NeedsSibling>();
    scene.CreateObject("first")->AddComponent<Recorder>()->label = "first";
    auto* late = scene.CreateObject("late")->AddComponent<Recorder>();
    late->label = "late";
    // Awake and OnEnable have already run in AddComponent, so only Start is left waiting, through
    // the three frames below.
    late->SetEnabled(false);
    GameObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    scene.CreateObject("child", &parent->transform())->AddComponent<Recorder>()->label = "child";
    scene.CreateObject("last")->AddComponent<Recorder>()->label = "last";
    driver.Frames(3);
    g_calls.clear();

    late->SetEnabled(true);
    driver.Frame();
    // Pending starts run before any update, so late.Start comes ahead of first.Update. Its update
    // still takes the place given by creation order, between "first" and "last".
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"late.OnEnable", "late.Start", "first.Update", "late.Update", "last.Update"}));
    g_calls.clear();
    parent->SetActive(true);
    driver.Frame();
    // The child was created under an inactive parent, so even its Awake waited until now. Its
    // update slots in between "late" and "last", where it was created.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start", "first.Update",
                                                 "late.Update", "child.Update", "last.Update"}));

    scene.CreateObject("s1")->AddComponent<SpecialRecorder>();
    EXPECT_EQ(scene.FindObjectsOfType<SpecialRecorder>().size(), 1u);
    scene.CreateObject("s2")->AddComponent<SpecialRecorder>();
    EXPECT_EQ(scene.FindObjectsOfType<NeedsSibling>().size(), 1u);  // a new list, made after s2
    scene.CreateObject("s3")->AddComponent<SpecialRecorder>();
    EXPECT_EQ(scene.FindObjectsOfType<SpecialRecorder>().size(), 3u);
    // Seven are "first", "late", "child" and "last" plus the three SpecialRecorders, which count
    // as Recorders too.
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 7u);
}

}  // namespace
