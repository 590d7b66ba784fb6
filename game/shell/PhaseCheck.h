#pragma once
// A marker the developers place on objects; it does nothing.
#include "engine/core/Component.h"

class PhaseCheck : public engine::Component {};
