#pragma once

#include "Types.h"

#include <QIcon>

#include <functional>
#include <string>

// Tables that res/ fills at start-up; a missing id gives an empty string or a null icon.
void RegisterString(UINT id, const std::string& text);
std::string LoadString(UINT id);
void RegisterIcon(UINT id, const QIcon& icon);
QIcon LoadIcon(UINT id);

// MB_OK plays the sound theme's "bell", MB_ICONINFORMATION its "dialog-information";
// it never blocks, and falls back to the plain beep where no sound can be played.
void MessageBeep(UINT kind);
// Tests watch the beeps instead of hearing them; an empty function restores the sound.
void SetBeepObserver(std::function<void(UINT kind)> observer);
