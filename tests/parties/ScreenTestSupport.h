#pragma once
#include "PartyFixtures.h"
#include "ScreenTestKit.h"
