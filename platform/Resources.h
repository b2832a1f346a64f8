#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One image of an icon, as the bytes of a PNG file; they are read when the icon is first
// used, so they stay for the program's life (res/ compiles them in).
struct CIconImage {
    const unsigned char* data;
    std::size_t size;
};

// Tables that res/ fills at start-up; a missing id gives an empty string or a null icon.
// Where the executable carries its own resources (Windows), LoadString and LoadIcon
// read those as well.
void RegisterString(UINT id, const std::string& text);
std::string LoadString(UINT id);
void RegisterIcon(UINT id, const std::vector<CIconImage>& images);
HICON LoadIcon(UINT id);

// MB_OK plays the default beep, MB_ICONINFORMATION the information sound; it never
// blocks, and falls back to the plain beep where no sound can be played.
void MessageBeep(UINT kind);
// Tests watch the beeps instead of hearing them; an empty function restores the sound.
void SetBeepObserver(std::function<void(UINT kind)> observer);
