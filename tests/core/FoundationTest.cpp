/*
 * Checks the building blocks with a lifetime: singletons, object pools and observed values. The
 * tests hold a Ref to each object and look at whether it still answers after a scene change or a
 * Destroy, which is how they see what was removed. Removal takes effect with a frame, so RunFrames
 * stands between a Destroy and the check on it.
 */
#include <gmock/gmock.h>

#include "core/DataControlCenter.h"
#include "core/DataWithObserver.h"
#include "core/QuenPool.h"
#include "core/Singleton.h"
#include "engine/Frames.h"

namespace bf {
namespace {

using testing::ElementsAre;

// Each struct is its own type and so has its own instance, apart from the game's singletons. The
// first two are created by Instance() when needed; the two OnScene kinds give nothing until one
// has been placed.
struct OfScene : MySingleton<OfScene> {};
struct OnDemand : MySingletonDontDestroy<OnDemand> {};
struct Placed : MySingletonOnScene<Placed> {};
struct PlacedOnce : MySingletonOnSceneDontDestroy<PlacedOnce> {};

template <class T>
Ref<T> Place() {
    return scene::Root().AddChild().Add<T>();
}

// The new scene is built by an empty function, so whatever is found afterwards has survived the
// change or was made later.
void ChangeScene() {
    scene::LoadNow("next", [](Node&) {});
}

// Of several Placed the latest is the instance, but of several PlacedOnce the first stays and
// later copies are removed.
TEST(Singletons, LiveAsLongAsTheirKindSays) {
    EXPECT_FALSE(Placed::Instance());
    EXPECT_FALSE(PlacedOnce::Instance());
    Place<Placed>();
    const auto placedLast = Place<Placed>();
    const auto placedFirst = Place<PlacedOnce>();
    const auto ofScene = OfScene::Instance();
    const auto onDemand = OnDemand::Instance();
    EXPECT_EQ(Placed::Instance(), placedLast);

    ChangeScene();
    const auto secondCopy = Place<PlacedOnce>();
    RunFrames();

    EXPECT_FALSE(Placed::Instance());
    // The old object is gone; the next line makes a new one on request.
    EXPECT_FALSE(ofScene);
    EXPECT_TRUE(OfScene::Instance());
    EXPECT_EQ(OnDemand::Instance(), onDemand);
    EXPECT_EQ(PlacedOnce::Instance(), placedFirst);
    EXPECT_FALSE(secondCopy);
}

// Destroying a duplicate must not clear the record of the real instance. Once the real one goes, a
// duplicate still in the scene takes over before a new one is created.
TEST(Singletons, OutliveTheirDuplicates) {
    const auto ofScene = OfScene::Instance();
    const auto onDemand = OnDemand::Instance();
    Place<OfScene>()->GetNode().Destroy();
    Place<OnDemand>()->GetNode().Destroy();
    const auto survivor = Place<OfScene>();
    RunFrames();
    EXPECT_EQ(OfScene::Instance(), ofScene);
    EXPECT_EQ(OnDemand::Instance(), onDemand);

    ofScene->GetNode().Destroy();
    RunFrames();
    EXPECT_EQ(OfScene::Instance(), survivor);
}

TEST(QuenPool, ReusesTheLastReleasedAndRejectsASecondRelease) {
    QuenPool<Component> pool(
        [](Node & parent) -> auto& { return parent.AddChild().Add<Component>(); }, scene::Root());
    const auto first = pool.Get();
    const auto second = pool.Get();
    pool.Release(first);
    pool.Release(second);
    EXPECT_FALSE(second->IsActiveSelf());

    // A second release is logged and otherwise ignored. Were the object stored twice, two later
    // callers would be handed the same one.
    pool.Release(second);
    EXPECT_THAT(log::TakeErrors(), ElementsAre(testing::HasSubstr("twice")));
    EXPECT_EQ(pool.Get(), second);
    EXPECT_TRUE(second->IsActiveSelf());

    // first is idle in the pool when it is destroyed, so Get must pass over the dead entry and
    // still return a live object.
    first->GetNode().Destroy();
    RunFrames();
    EXPECT_TRUE(pool.Get());
}

TEST(QuenPool, ClonesUnderItsParentAndKeepsNoMoreThanTenThousandIdle) {
    Node& parent = scene::Root().AddChild();
    QuenPool<Component> pool(
        [](Node & parent) -> auto& { return parent.AddChild().Add<Component>(); }, parent);
    std::vector<Ref<Component>> objects;
    pool.GetUntil(objects, QuenPool<Component>::kMaxIdle + 1);
    EXPECT_EQ(objects.front()->GetNode().Parent(), &parent);
    EXPECT_TRUE(objects.front()->IsActiveSelf());

    // Held back so that it is released when the pool already has its 10000 idle objects; it is the
    // one too many and is destroyed instead of kept.
    const Ref<Component> last = objects.back();
    objects.pop_back();
    pool.ReleaseAll(objects);
    pool.Release(last);
    RunFrames();
    EXPECT_EQ(pool.IdleCount(), 10000);
    EXPECT_FALSE(last) << "destroyed";
}

struct Observer : Object {
    std::vector<std::string> heard;

    void Plain() { heard.push_back("plain"); }
    void WithValue(int value) { heard.push_back(std::to_string(value)); }
};

// A write tells its handlers even if the value stays the same. Order goes by kind, not by
// registration: handlers without a value, then those with one, then the persistent ones.
TEST(DataWithObserver, TellsEveryWriteInOrderAndKeepsOnlyPersistentHandlersAcrossScenes) {
    ChangeScene();
    Place<DataControlCenter>();
    Observer observer;
    DataWithObserver<int> hp(5);
    hp.AddOnDontDestroyChange(false, &observer, [&] { observer.heard.push_back("kept"); });
    // true calls the handler at once with the present value, which is the first "5" heard below.
    hp.AddOnChange(true, &observer, &Observer::WithValue);
    hp.AddOnChange(false, &observer, &Observer::Plain);

    hp.SetValue(5);
    EXPECT_THAT(std::exchange(observer.heard, {}), ElementsAre("5", "plain", "5", "kept"));

    hp.RemoveOnChange(&observer, &Observer::Plain);
    hp.SetValue(6);
    ChangeScene();
    hp.SetValue(7);
    EXPECT_THAT(observer.heard, ElementsAre("6", "kept", "kept"));
}

TEST(DataWithObserver, LeavesTheRegistryWhenDestroyed) {
    ChangeScene();
    Place<DataControlCenter>();
    const int before = DataControlCenter::PropertyCount();
    std::vector<DataWithObserver<double>> values(3);
    // Growing moves the values to new storage and erasing shifts the last two to the front, so the
    // registry must follow each value through moves and destruction. Two are left, counted against
    // the number present before.
    values.resize(100);
    values.erase(values.begin(), values.begin() + 98);
    EXPECT_EQ(DataControlCenter::PropertyCount(), before + 2);
    ChangeScene();
}

}  // namespace
}  // namespace bf
