// The frame runs its phases in the order game code relies on, headless as windowed.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
    POLY_COMPONENT(Recorder)
public:
    std::string tag;
    int order = 0;
    int ExecutionOrder() const override { return order; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        Note("Start");
        StartRoutine("Step_CR", Step_CR());
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnTriggerEnter(Collider& other) override { Note(("Trigger " + other.gameObject().name()).c_str()); }

private:
    Routine Step_CR() {
        for (;;) {
            co_await NextFrame{};
            Note("Routine");
        }
    }
    void Note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
};

// Updates its runs itself, noting each run it is handed, then each member as Update would.
class Batched : public Component {
    POLY_COMPONENT(Batched)
public:
    std::string tag;
    int order = 0;
    int ExecutionOrder() const override { return order; }
    static void UpdateRun(ComponentRun<Batched>& run) {
        if (journal) journal->push_back("run");
        while (Batched* b = run.Next())
            b->Update();
    }

protected:
    void Update() override {
        if (journal) journal->push_back(tag + ":Update");
    }
};

// Switches others on or off from inside its own hooks.
class Switcher : public Component {
    POLY_COMPONENT(Switcher)
public:
    std::string tag;
    std::function<void()> onUpdate, onLateUpdate;

protected:
    void Update() override {
        if (journal) journal->push_back(tag + ":Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (journal) journal->push_back(tag + ":LateUpdate");
        if (onLateUpdate) onLateUpdate();
    }
};

struct FrameOrder : ::testing::Test {
    std::vector<std::string> lines;
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
};

TEST_F(FrameOrder, CreationRunsByExecutionOrderThenCreation) {
    Scene scene("test", 1);
    scene.BeginBuild();
    GameObject& a = scene.CreateGameObject("a");
    auto& ra = a.AddComponent<Recorder>();
    ra.tag = "a";
    GameObject& b = scene.CreateGameObject("b");
    auto& rb = b.AddComponent<Recorder>();
    rb.tag = "hub";
    rb.order = -100;
    scene.EndBuild();
    std::vector<std::string> expected{"hub:Awake", "a:Awake", "hub:OnEnable", "a:OnEnable"};
    EXPECT_EQ(lines, expected);
}

TEST_F(FrameOrder, PhasesRunInTheStatedOrder) {
    Scene scene("test", 1);
    GameObject& a = scene.CreateGameObject("a");
    a.AddComponent<Recorder>().tag = "a";
    lines.clear();
    // 0.02 s exactly: one fixed step in this frame.
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    std::vector<std::string> expected{"a:Start",       "a:FixedUpdate", "a:Update",  "a:LateUpdate",
                                      "a:FixedUpdate", "a:Update",      "a:Routine", "a:LateUpdate"};
    EXPECT_EQ(lines, expected);
}

// Contacts found by a physics step are delivered right after it, before the frame's Update;
// tweens advance after routines resume and before LateUpdate.
TEST_F(FrameOrder, TriggerEventsFollowThePhysicsStepAndTweensFollowRoutines) {
    Scene scene("test", 1);
    GameObject& a = scene.CreateGameObject("a");
    a.AddComponent<Recorder>().tag = "a";
    a.AddComponent<CircleCollider>().SetRadius(1.f);
    GameObject& b = scene.CreateGameObject("b");
    b.transform().SetPosition(Vector3(5.f, 0.f, 0.f));
    b.AddComponent<CircleCollider>().SetRadius(1.f);
    scene.Tick(0.02f);
    lines.clear();
    b.transform().SetPosition(Vector3(1.5f, 0.f, 0.f));
    float value = 0.f;
    scene.tweens().Float([&value] { return value; },
                         [&](float v) {
                             value = v;
                             lines.push_back("tween");
                         },
                         1.f, 1.f);
    scene.Tick(0.02f);
    std::vector<std::string> expected{"a:FixedUpdate", "a:Trigger b", "a:Update",
                                      "a:Routine",     "tween",       "a:LateUpdate"};
    EXPECT_EQ(lines, expected);
}

TEST_F(FrameOrder, FixedStepsFollowAccumulatedTime) {
    Scene scene("test", 1);
    GameObject& a = scene.CreateGameObject("a");
    a.AddComponent<Recorder>().tag = "a";
    int fixed = 0;
    for (int i = 0; i < 60; ++i) {
        lines.clear();
        scene.Tick(1.f / 60.f);
        fixed += static_cast<int>(std::count(lines.begin(), lines.end(), "a:FixedUpdate"));
    }
    EXPECT_EQ(fixed, 50); // 50 Hz physics under 60 frames per second
}

TEST_F(FrameOrder, DeactivationDisablesAndActivationEnablesOnce) {
    Scene scene("test", 1);
    GameObject& parent = scene.CreateGameObject("p");
    GameObject& child = scene.CreateGameObject("c", &parent.transform());
    child.AddComponent<Recorder>().tag = "c";
    lines.clear();
    parent.SetActive(false);
    child.SetActive(false); // already out of the hierarchy: nothing more
    child.SetActive(true);  // still under an inactive parent
    parent.SetActive(true);
    std::vector<std::string> expected{"c:OnDisable", "c:OnEnable"};
    EXPECT_EQ(lines, expected);
}

TEST_F(FrameOrder, RunsOfOneTypeAreUpdatedTogetherInTheOrderOfTheList) {
    // The update list by execution order, then creation: b1 b2 | p1 | b3 b4(off) b5 | p2 | b6,
    // with a late b0 ahead of everything and b7 (off, last) added after the first frame.
    Scene scene("test", 1);
    const auto batched = [&scene](const char* tag, int order = 0) -> Batched& {
        auto& b = scene.CreateGameObject(tag).AddComponent<Batched>();
        b.tag = tag;
        b.order = order;
        return b;
    };
    const auto plain = [&scene](const char* tag) {
        scene.CreateGameObject(tag).AddComponent<Recorder>().tag = tag;
    };
    batched("b1");
    batched("b2");
    plain("p1");
    batched("b3");
    batched("b4").SetEnabled(false);
    batched("b5");
    plain("p2");
    batched("b6");
    scene.Tick(0.01f);
    batched("b0", -1);
    batched("b7").gameObject().SetActive(false);
    lines.clear();
    scene.Tick(0.01f);
    std::vector<std::string> updates;
    for (const std::string& l : lines)
        if (l == "run" || l.ends_with(":Update")) updates.push_back(l);
    // b0, first by its order, joins b1 and b2 in one run: a run follows the list, not the order.
    const std::vector<std::string> expected{"run",       "b0:Update", "b1:Update", "b2:Update",
                                            "p1:Update", "run",       "b3:Update", "b5:Update",
                                            "p2:Update", "run",       "b6:Update"};
    EXPECT_EQ(updates, expected);
}

// A switch made during a walk of a list counts for the rest of that walk: a member further on
// that is switched on gets its hook, one switched off does not, one already passed waits for
// the next walk; a member never started waits for its Start. The same holds after members
// have come in ahead of the others and gone out between them.
TEST_F(FrameOrder, ASwitchDuringAWalkCountsForTheRestOfThatWalk) {
    struct Parts {
        Scene* scene = nullptr;
        Switcher *s1 = nullptr, *s2 = nullptr;
        Recorder *r1 = nullptr, *r2 = nullptr;
        GameObject* fresh = nullptr; // parked since it was made: its recorder never awoke
    };
    struct Case {
        const char* name;
        std::function<void(Parts&)> arrange; // between the frame that starts every part and the next
        std::function<void(Parts&)> act;     // sets what the switchers do in the frame watched
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"off, further on",
         nullptr,
         [](Parts& p) { p.s1->onUpdate = [&p] { p.r1->gameObject().SetActive(false); }; },
         {"s1:Update", "r1:OnDisable", "r2:Update", "run", "b1:Update", "s2:Update", "s1:LateUpdate",
          "r2:LateUpdate", "s2:LateUpdate"}},
        {"disabled, further on",
         nullptr,
         [](Parts& p) { p.s1->onUpdate = [&p] { p.r2->SetEnabled(false); }; },
         {"s1:Update", "r2:OnDisable", "r1:Update", "run", "b1:Update", "s2:Update", "s1:LateUpdate",
          "r1:LateUpdate", "s2:LateUpdate"}},
        {"on again, further on",
         [](Parts& p) { p.r1->gameObject().SetActive(false); },
         [](Parts& p) { p.s1->onUpdate = [&p] { p.r1->gameObject().SetActive(true); }; },
         {"s1:Update", "r1:OnEnable", "r1:Update", "r2:Update", "run", "b1:Update", "s2:Update",
          "s1:LateUpdate", "r1:LateUpdate", "r2:LateUpdate", "s2:LateUpdate"}},
        {"on again, already passed",
         [](Parts& p) { p.r1->gameObject().SetActive(false); },
         [](Parts& p) { p.s2->onUpdate = [&p] { p.r1->gameObject().SetActive(true); }; },
         {"s1:Update", "r2:Update", "run", "b1:Update", "s2:Update", "r1:OnEnable", "s1:LateUpdate",
          "r1:LateUpdate", "r2:LateUpdate", "s2:LateUpdate"}},
        {"never started, further on",
         nullptr,
         [](Parts& p) { p.s1->onUpdate = [&p] { p.fresh->SetActive(true); }; },
         {"s1:Update", "fresh:Awake", "fresh:OnEnable", "r1:Update", "r2:Update", "run", "b1:Update",
          "s2:Update", "s1:LateUpdate", "r1:LateUpdate", "r2:LateUpdate", "s2:LateUpdate"}},
        {"off during the late walk",
         nullptr,
         [](Parts& p) { p.s1->onLateUpdate = [&p] { p.r2->gameObject().SetActive(false); }; },
         {"s1:Update", "r1:Update", "r2:Update", "run", "b1:Update", "s2:Update", "s1:LateUpdate",
          "r2:OnDisable", "r1:LateUpdate", "s2:LateUpdate"}},
        {"after one came in ahead and one went out between",
         [](Parts& p) {
             auto& r0 = p.scene->CreateGameObject("r0").AddComponent<Recorder>();
             r0.tag = "r0";
             r0.order = -1;
             p.scene->Destroy(p.r1->gameObject());
         },
         [](Parts& p) {
             p.s1->onUpdate = [&p] {
                 p.r2->gameObject().SetActive(false);
                 p.fresh->SetActive(true);
             };
         },
         {"r0:Update", "s1:Update", "r2:OnDisable", "fresh:Awake", "fresh:OnEnable", "run", "b1:Update",
          "s2:Update", "r0:LateUpdate", "s1:LateUpdate", "s2:LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene("test", 1);
        Parts p;
        p.scene = &scene;
        const auto object = [&scene](const char* tag) -> GameObject& { return scene.CreateGameObject(tag); };
        (p.s1 = &object("s1").AddComponent<Switcher>())->tag = "s1";
        (p.r1 = &object("r1").AddComponent<Recorder>())->tag = "r1";
        (p.r2 = &object("r2").AddComponent<Recorder>())->tag = "r2";
        object("b1").AddComponent<Batched>().tag = "b1";
        (p.s2 = &object("s2").AddComponent<Switcher>())->tag = "s2";
        p.fresh = &object("fresh");
        p.fresh->SetActive(false);
        p.fresh->AddComponent<Recorder>().tag = "fresh";
        scene.Tick(0.01f);
        if (c.arrange) c.arrange(p);
        scene.Tick(0.01f);
        c.act(p);
        lines.clear();
        scene.Tick(0.01f);
        std::vector<std::string> seen;
        for (const std::string& l : lines)
            if (!l.ends_with(":Routine") && !l.ends_with(":FixedUpdate")) seen.push_back(l);
        EXPECT_EQ(seen, c.expected);
    }
}

// A copied tree is switched by a flat plan of its objects and parts; a tree built object by
// object is switched by walking it. Both must switch the same parts in the same order, through
// every change of a tree's parts or children along the way.
TEST_F(FrameOrder, ACopiedTreeSwitchesAsAWalkOfItWould) {
    // root{r} with children a{ra}, b (off){rb} with child c{rc}, and d with child e{re}.
    struct Tree {
        GameObject *root, *a, *b, *c, *d, *e;
    };
    const auto build = [](Scene& scene, bool copied) {
        GameObject& top = copied ? scene.CreateTemplate("root") : scene.CreateGameObject("root");
        const auto node = [&scene](const char* name, GameObject& parent, bool recorded,
                                   bool active = true) -> GameObject& {
            GameObject& o = scene.CreateGameObject(name, &parent.transform());
            o.SetActive(active);
            if (recorded) o.AddComponent<Recorder>().tag = std::string("r") + name;
            return o;
        };
        top.AddComponent<Recorder>().tag = "r";
        node("a", top, true);
        node("c", node("b", top, true, false), true);
        node("e", node("d", top, false), true);
        GameObject& root = copied ? scene.Instantiate(top) : top;
        const auto find = [&root](const char* path) { return &root.transform().Find(path)->gameObject(); };
        return Tree{&root, find("a"), find("b"), find("b/c"), find("d"), find("d/e")};
    };
    struct Step {
        const char* name;
        std::function<void(Scene&, Tree&)> change; // before the tree is switched off and on
    };
    const std::vector<Step> steps{
        {"as made", nullptr},
        {"a child switched on by itself", [](Scene&, Tree& t) { t.b->SetActive(true); }},
        {"a part added deep down", [](Scene&, Tree& t) { t.e->AddComponent<Recorder>().tag = "extra"; }},
        {"a child moved under another",
         [](Scene&, Tree& t) { t.a->transform().SetParent(&t.d->transform()); }},
        {"children reordered", [](Scene&, Tree& t) { t.d->transform().SetSiblingIndex(0); }},
        {"a child destroyed",
         [](Scene& scene, Tree& t) {
             scene.Destroy(*t.c);
             scene.Tick(0.01f);
         }},
        {"a child moved out", [](Scene&, Tree& t) { t.e->transform().SetParent(nullptr); }},
        {"an object moved in",
         [](Scene& scene, Tree& t) {
             GameObject& in = scene.CreateGameObject("in");
             in.AddComponent<Recorder>().tag = "in";
             in.transform().SetParent(&t.d->transform());
         }},
        {"a copy made under it",
         [](Scene& scene, Tree& t) {
             GameObject& extra = scene.CreateTemplate("x");
             extra.AddComponent<Recorder>().tag = "x";
             scene.Instantiate(extra, &t.b->transform());
         }},
        {"a part added to a child switched off",
         [](Scene&, Tree& t) {
             t.b->SetActive(false);
             t.b->AddComponent<Recorder>().tag = "late";
             t.b->SetActive(true);
         }},
    };
    Scene walked("walked", 1), planned("planned", 1);
    std::vector<std::string> walkedLines, plannedLines;
    walked.MakeCurrent();
    Tree w = build(walked, false);
    planned.MakeCurrent();
    Tree p = build(planned, true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const auto run = [&step](Scene& scene, Tree& t, std::vector<std::string>& out) {
            scene.MakeCurrent();
            journal = &out;
            out.clear();
            if (step.change) step.change(scene, t);
            scene.Tick(0.01f);
            t.root->SetActive(false);
            scene.Tick(0.01f);
            t.root->SetActive(true);
            scene.Tick(0.01f);
            journal = nullptr;
        };
        run(walked, w, walkedLines);
        run(planned, p, plannedLines);
        EXPECT_FALSE(walkedLines.empty());
        EXPECT_EQ(plannedLines, walkedLines);
    }
}

} // namespace
