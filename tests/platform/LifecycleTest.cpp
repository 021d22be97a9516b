/*
 * Checks when components get their callbacks as objects are created, switched on and off, and
 * destroyed. Recorder components write each callback to a shared log, which the tests compare with
 * the exact order expected. Creation callbacks come at once or at the end of a batch, while Start
 * waits for the next frame, so the tests look at the log both before and after calling Frame.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/Recorder.h"

using namespace mh;
using mhtest::Recorder;
using Lines = std::vector<std::string>;

TEST(Lifecycle, FirstFrameRunsStartThenEveryPhaseInOrder) {
  Lines log;  // outlives the world, whose end still calls OnDisable
  World world;
  world.CreateObject("A")->AddComponent<Recorder>(&log, "a");
  // Awake and OnEnable have already run when AddComponent returns; no frame is needed.
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable"}));
  world.Frame(0.02);
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, BatchRunsAllCreationCallbacksBeforeAnyStart) {
  Lines log;  // outlives the world, whose end still calls OnDisable
  World world;
  // The builder runs as one batch: both components exist before either is woken, so an Awake may
  // rely on the whole prefab being there.
  Prefab pair("Pair", [&](GameObject& root) {
    root.AddComponent<Recorder>(&log, "root");
    world.CreateObject("Child", &root.transform)->AddComponent<Recorder>(&log, "child");
    EXPECT_TRUE(log.empty()) << "callbacks wait for the end of the batch";
  });
  world.Instantiate(pair);
  EXPECT_EQ(log, (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  log.clear();
  world.Frame(0.01);  // less than a physics step
  // Phases go across the objects: every Start comes before the first Update, and every Update
  // before the first LateUpdate. Within a phase the root comes before its child.
  EXPECT_EQ(log,
            (Lines{"root.Start", "child.Start", "root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisabledComponentStillWakes) {
  Lines log;  // outlives the world, whose end still calls OnDisable
  World world;
  GameObject* obj = world.CreateObject("A");
  // Switched off before the component is added, as otherwise AddComponent would wake it at once.
  obj->SetActive(false);
  auto* r = obj->AddComponent<Recorder>(&log, "a");
  EXPECT_TRUE(log.empty());
  r->SetEnabled(false);
  obj->SetActive(true);
  EXPECT_EQ(log, (Lines{"a.Awake"}));
  world.Frame(0.01);
  EXPECT_EQ(log, (Lines{"a.Awake"})) << "a disabled component gets no Start or Update";
  r->SetEnabled(true);
  world.Frame(0.02);
  // Start comes only now, in the first frame with the component enabled. The 0.01 s left from the
  // frame before plus 0.02 s is enough for one physics step.
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, SwitchingAParentOffDisablesTheWholeSubtree) {
  Lines log;  // outlives the world, whose end still calls OnDisable
  World world;
  GameObject* parent = world.CreateObject("P");
  GameObject* child = world.CreateObject("C", &parent->transform);
  child->AddComponent<Recorder>(&log, "c");
  parent->SetActive(false);
  // The child's own switch stays on; only its state in the hierarchy follows the parent. That is
  // why switching the parent on again is enough to enable it.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(log.back(), "c.OnDisable");
  parent->SetActive(true);
  EXPECT_EQ(log.back(), "c.OnEnable");
  // Waking happens once in a component's life, however often the object is switched.
  EXPECT_EQ(std::count(log.begin(), log.end(), "c.Awake"), 1);
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsReadAsNone) {
  Lines log;  // outlives the world, whose end still calls OnDisable
  World world;
  GameObject* obj = world.CreateObject("A");
  auto* r = obj->AddComponent<Recorder>(&log, "a");
  GameObject* child = world.CreateObject("Child", &obj->transform);
  Ref<GameObject> objRef(obj), childRef(child);
  Ref<Recorder> compRef(r);
  world.Frame(0.005);
  log.clear();
  world.Destroy(obj);
  EXPECT_TRUE(objRef) << "still alive until the end of the frame";
  world.Frame(0.005);
  // The object still gets its full last frame, and only then OnDisable and OnDestroy.
  EXPECT_EQ(log, (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(objRef);
  // The child goes with its parent although only the parent was destroyed.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(world.Find("A"), nullptr);
}

TEST(Lifecycle, DelayedAndImmediateDestroy) {
  World world;
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  Ref<GameObject> ra(a), rb(b);
  world.Destroy(a, 0.5f);
  world.DestroyImmediate(b);
  EXPECT_FALSE(rb);
  for (int i = 0; i < 24; ++i) world.Frame(0.02);  // 0.48 s
  EXPECT_TRUE(ra);
  // The 25th frame brings the time to 0.5 s, where the delay ends.
  world.Frame(0.02);
  EXPECT_FALSE(ra);
}

TEST(Lifecycle, DestroyingItselfInsideUpdateIsSafe) {
  struct SelfDestruct : Component {
    void Update() override { world().DestroyImmediate(&gameObject()); }
  };
  World world;
  world.CreateObject("A")->AddComponent<SelfDestruct>();
  // With two such objects, the first removes itself while the other may still be waiting for its
  // Update in the same frame.
  world.CreateObject("B")->AddComponent<SelfDestruct>();
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_TRUE(world.roots().empty());
}

TEST(Lifecycle, FindByNameTagAndType) {
  World world;
  GameObject* a = world.CreateObject("Trunk");
  a->tag = "Enemy";
  GameObject* hidden = world.CreateObject("Hidden", &a->transform);
  hidden->tag = "Enemy";
  hidden->SetActive(false);
  Lines log;
  hidden->AddComponent<Recorder>(&log, "h");
  EXPECT_EQ(world.Find("Trunk"), a);
  EXPECT_EQ(world.Find("Hidden"), nullptr) << "find sees active objects only";
  // Two objects carry the tag, but the inactive one is left out.
  EXPECT_EQ(world.FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
  // Looking up a child through its parent's transform does find inactive objects, unlike the
  // world's search by name.
  EXPECT_EQ(a->transform.Find("Hidden"), &hidden->transform);
}
