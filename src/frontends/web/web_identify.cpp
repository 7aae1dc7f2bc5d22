// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's identification of a photograph: the page decodes
// the picture itself (whatever format the browser reads) and hands over its
// RGBA pixels and the instant; the core of --identify finds Saturn, the
// moons and the field stars and draws the labels over the pixels. Nothing
// leaves the page.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/fatal_error.h"
#include "identify/identify_picture.h"
#include "identify/identify_run.h"
#include "identify/photo_pixels.h"

namespace saturnchart {
namespace {

std::string identifyText;  // what sc_identify gives back

}  // namespace
}  // namespace saturnchart

using saturnchart::identifyText;

extern "C" {

// rgba: width x height pixels of 4 bytes (R, G, B, A; alpha left out), row
// major from the top; name the photograph's name for the summary; jdUT the
// instant (Julian day, UT); tass 1 for the accurate model, 0 for the
// built-in one. Gives the CSV (the summary as "# " lines first), and then
// the labelled picture stands in rgba; or "error: MESSAGE", rgba untouched.
EMSCRIPTEN_KEEPALIVE const char* sc_identify(uint8_t* rgba, int width, int height, const char* name,
                                             double jdUT, int tass) {
  using namespace saturnchart;
  identifyText.clear();
  if (!rgba || width < 1 || height < 1 ||
      static_cast<long long>(width) * height > kMaxPhotoPixels) {
    identifyText = "error: the picture's size is not one that can be read";
    return identifyText.c_str();
  }
  const size_t n = size_t(width) * size_t(height);
  std::vector<uint8_t> rgb(n * 3);
  for (size_t i = 0; i < n; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
  Identification id;
  PixelSamples samples;
  samples.width = width;
  samples.height = height;
  samples.channels = 3;
  samples.bits = 8;
  samples.bytes = rgb.data();
  photoFromSamples(samples, id.photo);
  id.photo.format = "picture";
  IdentifyOptions options;
  options.photoPath = name ? name : "the photograph";
  options.model = tass ? ModelChoice::Tass : ModelChoice::Spec;
  options.instantGiven = true;
  options.julianDayUT = jdUT;
  options.instantOption = "the page";
  std::string message;
  try {
    if (!identifyPhoto(id, options, message)) {
      identifyText = "error: " + message;
      return identifyText.c_str();
    }
  } catch (const FatalError& error) {
    identifyText = "error: " + error.message;
    return identifyText.c_str();
  }
  const RgbaImage picture = identificationPicture(id);
  std::memcpy(rgba, picture.rgba.data(), n * 4);
  identifyText = identificationCsv(id);
  return identifyText.c_str();
}

}  // extern "C"
