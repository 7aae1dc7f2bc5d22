// The screen as a 640x480 8-bit paletted PNG whose pixel values are the
// colour indices.
#pragma once
#include <string>

#include "platform/screen.h"

// Returns false (and says why on stderr) when the file cannot be written.
bool writeScreenPng(const Screen& screen, const std::string& path);
