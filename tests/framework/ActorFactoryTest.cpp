/*
 * Checks the factory that turns templates into actors, using a real engine, catalog and container.
 * The fixture registers templates by asset id, binds CardView to ChestCardView and takes the
 * factory from the container. Asynchronous creation looks up the bound class, loads the template,
 * clones it and searches the clone for that class, so tests pump a frame before reading the task.
 * Synchronous creation clones a template that is itself bound in the container.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/ResolveException.h"
#include "engine/log/LogCapture.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/assets/AssetsInstaller.h"
#include "framework/core/ActorFactory.h"
#include "framework/core/CoreInstaller.h"
#include "framework/core/MonoActor.h"
#include "framework/extras/ApplicationSupport.h"

using ::testing::HasSubstr;

namespace {

// CardView is what callers ask for and ChestCardView is what the binding names, so tests can see
// which of the two the factory used. FriendRow has no actor binding.
class CardView : public carrom::MonoActor {};
class ChestCardView final : public CardView {};
class FriendRow final : public carrom::MonoActor {};

template <class T>
std::string ErrorOf(const eng::Task<T>& task) {
    // Asking a faulted task for its result rethrows the stored exception, whose text is returned
    // here.
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

struct ActorFactoryTest : ::testing::Test {
    ActorFactoryTest() {
        catalog.RegisterTemplate("cards/chest", [](eng::SceneObject* parent) -> eng::SceneObject& {
            auto& card = eng::SceneObject::Create("ChestCard", parent);
            card.AddComponent<ChestCardView>();
            return card;
        });
        // This template carries no actor component, which lets a load succeed and the search on
        // the clone fail.
        catalog.RegisterTemplate("cards/plain", [](eng::SceneObject* parent) -> eng::SceneObject& {
            return eng::SceneObject::Create("Plain", parent);
        });
        auto& host = eng::SceneObject::Create("ApplicationSupport");
        container.Bind<carrom::IRoutineRunner>().FromComponent(host.AddComponent<carrom::ApplicationSupport>());
        carrom::AssetsInstaller().InstallBindings(container);
        carrom::CoreInstaller().InstallBindings(container);
        // Only the concrete class of the binding matters to the factory.
        container.Bind<CardView>().To<ChestCardView>().FromNewComponentOnNewObject();
        container.Finish();
        factory = container.Get<carrom::IActorFactory>();
    }
    int References() { return catalog.ReferenceCount<eng::Template>("cards/chest"); }

    // The order of these members matters: the pump refers to the engine, so the engine comes
    // first. Destruction runs in reverse, which releases the factory and the container while the
    // engine still exists.
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::AssetCatalog& catalog = eng::AssetCatalog::Current();
    eng::Container container;
    std::shared_ptr<carrom::IActorFactory> factory;
};

TEST_F(ActorFactoryTest, ALoadedTemplateGivesTheBoundActorAndGoesWithIt) {
    auto& parent = eng::SceneObject::Create("Chests");
    auto made = factory->CreateAsync<CardView>("cards/chest", "Chests", &parent.GetTransform(), false,
                                               eng::CancellationToken::None());
    pump.Frame();
    ASSERT_TRUE(made.IsCompletedSuccessfully());
    CardView* card = made.GetResult();
    ASSERT_NE(card, nullptr);
    // The caller asked for CardView, but the component found is of the class that the binding
    // names.
    EXPECT_NE(dynamic_cast<ChestCardView*>(card), nullptr);
    EXPECT_EQ(card->GetObject().Parent(), &parent);
    EXPECT_EQ(References(), 1) << "the template stays loaded while the actor lives";
    card->Destroy();
    // The reference is checked after another frame, once the destruction has been carried out.
    pump.Frame();
    EXPECT_EQ(References(), 0);
}

TEST_F(ActorFactoryTest, AFailedLoadWarnsAndGivesNoActor) {
    eng::LogCapture log;
    auto made = factory->CreateAsync<CardView>("cards/gone", "Chests", eng::CancellationToken::None());
    pump.Frame();
    ASSERT_TRUE(made.IsCompletedSuccessfully());
    // A missing asset is not a fault: the task succeeds with null, so callers have to check the
    // pointer before using it.
    EXPECT_EQ(made.GetResult(), nullptr);
    EXPECT_TRUE(
        log.Contains("Actor was not loaded. AssetId: cards/gone, AssetGroup: Chests, ActorType: ChestCardView"));
}

TEST_F(ActorFactoryTest, ATemplateWithoutTheActorFailsAndLeavesItsClone) {
    auto made = factory->CreateAsync<CardView>("cards/plain", "Chests", eng::CancellationToken::None());
    pump.Frame();
    ASSERT_TRUE(made.IsFaulted());
    EXPECT_THAT(ErrorOf(made), HasSubstr("ChestCardView"));
    EXPECT_THAT(ErrorOf(made), HasSubstr("cards/plain"));
    // The clone was made before the search failed and is not cleaned up. It had no parent, so it
    // stands among the scene's roots.
    EXPECT_NE(engine.Scenes().ActiveScene().FindRoot("Plain"), nullptr);

    // Already faulted with no frame pumped, because the bound class is looked up before the load,
    // although "cards/chest" itself exists.
    auto unbound = factory->CreateAsync<FriendRow>("cards/chest", "Friends", eng::CancellationToken::None());
    EXPECT_TRUE(unbound.IsFaulted()) << "the container's resolution failure";
}

TEST_F(ActorFactoryTest, ABoundTemplateIsClonedUninjected) {
    auto rowTemplate = std::make_shared<carrom::ActorTemplate<FriendRow>>(
        "rows/friend", [](eng::SceneObject* parent) -> eng::SceneObject& {
            auto& row = eng::SceneObject::Create("FriendRow", parent);
            row.AddComponent<FriendRow>();
            return row;
        });
    // Added after the factory was created and still found, so the factory resolves templates at
    // the time of the call.
    container.Bind<carrom::ActorTemplate<FriendRow>>().WithId("friend").FromInstance(rowTemplate);
    auto& list = eng::SceneObject::Create("List");
    FriendRow& first = factory->Create<FriendRow>(&list.GetTransform(), false, "friend");
    FriendRow& second = factory->Create<FriendRow>("friend");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.GetObject().Parent(), &list);
    // A binding made with an id does not answer a request without one.
    EXPECT_THROW(factory->Create<FriendRow>(), eng::ResolveException) << "no plain binding";
}

}  // namespace
