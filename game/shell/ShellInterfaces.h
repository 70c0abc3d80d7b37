#pragma once
// Every seam of this library, for code written before each had its own header: include the one
// you use instead. The game's own files no longer include this one.
#include "game/shell/IConsentSettings.h"
#include "game/shell/IEliteClaimPanel.h"
#include "game/shell/ITesterAccess.h"
#include "game/shell/TesterStatus.h"
