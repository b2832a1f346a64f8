#pragma once

// Everything the window code and the dialogs use.
#include "platform/App.h"
#include "platform/Clipboard.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/Gdi.h"
#include "platform/MessageMap.h"
#include "platform/Resources.h"
#include "platform/Types.h"
#include "platform/Wnd.h"
