#pragma once
// DisposableBag lives with Subscription, which it collects.
#include "engine/reactive/Subscription.h"
