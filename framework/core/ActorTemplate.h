#pragma once
#include <string>

#include "engine/assets/Template.h"

namespace carrom {

// The template an actor factory clones for TActor: bound in the container (by id, or plainly) where
// the factory can find it.
//
//   container.Bind<ActorTemplate<CardView>>().WithId("card").FromInstance(
//       std::make_shared<ActorTemplate<CardView>>("card", BuildCard));
template <class TActor>
class ActorTemplate final : public eng::Template {
public:
    using eng::Template::Template;
};

}  // namespace carrom
