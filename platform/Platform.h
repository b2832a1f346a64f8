#pragma once

// Everything the window code and the dialogs use.
#include "App.h"
#include "Dialog.h"
#include "DialogTemplate.h"
#include "Gdi.h"
#include "MessageMap.h"
#include "Resources.h"
#include "Types.h"
#include "Wnd.h"
