/*
 * Registers the framework's core services, mostly under their interfaces, so that users depend on
 * those and not on the classes chosen here.
 */
#include "framework/core/CoreInstaller.h"

#include "engine/di/Container.h"
#include "framework/core/ActorFactory.h"
#include "framework/core/DataBucket.h"
#include "framework/core/DiActorProvider.h"
#include "framework/core/DiControllerProvider.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/GlobalEventBus.h"
#include "framework/scene/LoadSceneController.h"

namespace carrom {

void CoreInstaller::InstallBindings(eng::Container& container) {
    container.Bind<IEventBus>().To<GlobalEventBus>().AsSingle();
    // Bound under its own type, which keeps it apart from the global bus requested as IEventBus.
    container.Bind<GameplayEventBus>().AsSingle();
    container.Bind<IDataBucket>().To<DataBucket>().AsSingle();
    container.Bind<IControllerProvider>().To<DiControllerProvider>().AsSingle();
    // Loaders bound as transient are made per injection, so this single factory keeps one loader
    // for its whole life.
    container.Bind<IActorFactory>().To<ActorFactory>().AsSingle();
    container.Bind<IActorProvider>().To<DiActorProvider>().AsSingle();
    container.Bind<ILoadSceneController>().To<LoadSceneController>().AsSingle();
}

}  // namespace carrom
