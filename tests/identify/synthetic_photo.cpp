// SPDX-License-Identifier: GPL-3.0-or-later
#include "identify/synthetic_photo.h"

#include <fitsio.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace saturnchart {

namespace {

using Complex = std::complex<double>;
constexpr double kPiExact = 3.14159265358979323846;
// Arcseconds in a radian over kilometres in an astronomical unit. Divided by a distance in au, it
// turns kilometres at Saturn into arcseconds: at 9 au the equatorial radius of 60268 km is about
// 9.2 arcseconds.
constexpr double kArcsecPerKmAtOneAu = 206264.806 / 149597870.7;
constexpr double kEquatorKm = 60268, kPoleKm = 54364;
constexpr double kRingInnerKm = 74658, kRingOuterKm = 136775;
constexpr double kCassiniInnerKm = 117580, kCassiniOuterKm = 122170;

// The image offset's factor a of q = a p (or a conj(p)) for the recipe.
Complex transformOf(const PhotoRecipe& s) {
  // Here p is west + i north and q is right + i up, in pixels. Mirroring conjugates p first, which
  // sends north from +i to -i, and the added half turn brings it back. North thus lies northDeg
  // counterclockwise from up either way: for 30, 90 + 30 = 120 degrees, and mirrored -90 + 210 =
  // 120.
  const double turn = (s.mirrored ? s.northDeg + 180 : s.northDeg) * kPiExact / 180;
  // The length of the factor is pixels per arcsecond, so the scale must not be zero.
  return std::polar(1.0 / s.scaleArcsecPerPx, turn);
}

// The light of a Gaussian image of total flux over the pixel whose centre
// is (px, py).
double gaussianPixel(double flux, double sigma, double x0, double y0, int px, int py) {
  // The share of a unit Gaussian between a and b along one axis. Integrating over the pixel
  // instead of sampling its centre keeps the total flux and the centroid right for narrow images.
  auto part = [sigma](double a, double b) {
    return 0.5 * (std::erf(b / (sigma * std::sqrt(2.0))) - std::erf(a / (sigma * std::sqrt(2.0))));
  };
  // A pixel reaches half a pixel to each side of its whole-number centre. The two axes are
  // independent, so their shares multiply.
  return flux * part(px - 0.5 - x0, px + 0.5 - x0) * part(py - 0.5 - y0, py + 0.5 - y0);
}

}  // namespace

// Light is added in layers: sky, Saturn, halo, moons, noise, then hot pixels and streaks. The
// moons read the glare, so Saturn and the halo must be finished before them, and the clamp comes
// last so that sums are cut only once.
SyntheticPhoto makeSyntheticPhoto(const PhotoRecipe& recipe) {
  SyntheticPhoto photo;
  photo.recipe = recipe;
  photo.sky = predictSky(ModelChoice::Tass, recipe.julianDayUT);
  const SaturnState& saturn = photo.sky.saturn;
  const int w = recipe.width, h = recipe.height;
  std::vector<double> light(size_t(w) * size_t(h), recipe.sky);
  // Holds Saturn's and the halo's light alone, without the sky or the moons, so that a moon's
  // glareLevel does not include its own light.
  std::vector<double> glare(size_t(w) * size_t(h), 0);
  const Complex a = transformOf(recipe);
  const double toArcsec = kArcsecPerKmAtOneAu / saturn.distance;
  const double equator = kEquatorKm * toArcsec;
  const double sinB = std::sin(saturn.earthLatitude), cosB = std::cos(saturn.earthLatitude);
  // The outline of a flattened globe tipped by the latitude B. At B = 0 this gives the polar
  // radius, from above the pole the equatorial one, and at 30 degrees about 55900 km.
  const double poleApparent =
      std::sqrt(kPoleKm * kPoleKm * cosB * cosB + kEquatorKm * kEquatorKm * sinB * sinB) * toArcsec;
  const double pa = saturn.poleAngle;
  // Pole and equator directions on the sky (west, north).
  const double poleW = -std::sin(pa), poleN = std::cos(pa);
  // At right angles to the pole direction; with a pole angle of 0 the pole points north and this
  // axis west.
  const double eqW = std::cos(pa), eqN = std::sin(pa);
  // At 9 au and 0.6 arcseconds a pixel the tips lie about 35 pixels from the centre.
  const double tipPx = kRingOuterKm * toArcsec / recipe.scaleArcsecPerPx;
  photo.ringTipPx = tipPx;
  // Saturn's figure, 4 x 4 samples a pixel, within the rings' reach.
  const int reach = int(tipPx) + 3;
  // Works backwards from a picture point to the sky and gives the brightness there as a fraction
  // of saturnLevel.
  auto brightness = [&](double x, double y) {
    // Rows grow downwards while north and up are positive, so y changes sign here and again where
    // the moons are placed.
    const Complex q(x - recipe.saturnX, -(y - recipe.saturnY));
    Complex p = q / a;
    // Undoes the forward steps in reverse order: the moons are conjugated and then multiplied, so
    // here the division comes first.
    if (recipe.mirrored) p = std::conj(p);
    const double e = (p.real() * eqW + p.imag() * eqN);
    const double n = (p.real() * poleW + p.imag() * poleN);
    // The globe is tested before the rings, so where the two overlap the point takes the globe's
    // brightness.
    if ((e / equator) * (e / equator) + (n / poleApparent) * (n / poleApparent) <= 1.0) return 1.0;
    // Nearly edge-on rings give no light, which also keeps the division by sin B below from
    // running off.
    if (std::fabs(sinB) < 1e-4) return 0.0;
    // The tilt shortens the rings along the pole direction by sin B. Dividing by it gives the true
    // distance from the centre in the ring plane.
    const double r = std::hypot(e, n / std::fabs(sinB)) / toArcsec;  // km in the ring plane
    if (r < kRingInnerKm || r > kRingOuterKm) return 0.0;
    if (r > kCassiniInnerKm && r < kCassiniOuterKm) return 0.1;
    return 0.75;
  };
  for (int y = std::max(0, int(recipe.saturnY) - reach);
       y <= std::min(h - 1, int(recipe.saturnY) + reach); ++y)
    for (int x = std::max(0, int(recipe.saturnX) - reach);
         x <= std::min(w - 1, int(recipe.saturnX) + reach); ++x) {
      double sum = 0;
      // The samples lie at -0.375, -0.125, 0.125 and 0.375 from the pixel's centre on each axis,
      // and their mean smooths the edges.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          sum += brightness(x - 0.375 + 0.25 * sx, y - 0.375 + 0.25 * sy);
      const double v = recipe.saturnLevel * sum / 16.0;
      light[size_t(y) * size_t(w) + size_t(x)] += v;
      glare[size_t(y) * size_t(w) + size_t(x)] += v;
    }
  // The halo: falling as the 2.5th power of the distance beyond the tips.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double r = std::hypot(x - recipe.saturnX, y - recipe.saturnY);
      // Equals haloLevel at the tips' distance and about 0.18 of it at twice that. Inside 0.6 of
      // the distance it stays level at about 3.6 times haloLevel, which also avoids dividing by
      // zero at the centre.
      const double v = recipe.haloLevel * std::pow(tipPx / std::max(r, 0.6 * tipPx), 2.5);
      light[size_t(y) * size_t(w) + size_t(x)] += v;
      glare[size_t(y) * size_t(w) + size_t(x)] += v;
    }
  // The moons.
  const double sigma = recipe.psfSigmaPx;
  for (const SkyObject& o : photo.sky.objects) {
    SyntheticMoon m;
    m.name = o.name;
    Complex p(o.westArcsec, o.northArcsec);
    // The conjugation must come before the factor, which was made for a conjugated p.
    if (recipe.mirrored) p = std::conj(p);
    const Complex q = a * p;
    m.x = recipe.saturnX + q.real();
    m.y = recipe.saturnY - q.imag();
    m.drawn = o.hidden == ModelHidden::None;
    // Magnitudes run backwards, five of them being a factor of 100: an object of 8.3 has the full
    // titanPeak and one of 13.3 a hundredth of it.
    m.peak = recipe.titanPeak * std::pow(10.0, -0.4 * (o.v - 8.3));
    const int ix = int(std::lround(m.x)), iy = int(std::lround(m.y));
    // An object outside the picture has no pixel to read and keeps the initial glareLevel.
    if (ix >= 0 && iy >= 0 && ix < w && iy < h)
      m.glareLevel = glare[size_t(iy) * size_t(w) + size_t(ix)];
    if (m.drawn) {
      // The volume under a Gaussian of this height, about 14 times the peak for a sigma of 1.5.
      // The brightest pixel ends slightly below the peak, as it averages over its area.
      const double flux = m.peak * 2 * kPiExact * sigma * sigma;
      // Beyond five sigmas the light is negligible. The box is cut at the borders, so an object
      // just outside can still light the edge.
      const int r = int(std::ceil(5 * sigma));
      for (int y = std::max(0, iy - r); y <= std::min(h - 1, iy + r); ++y)
        for (int x = std::max(0, ix - r); x <= std::min(w - 1, ix + r); ++x)
          light[size_t(y) * size_t(w) + size_t(x)] += gaussianPixel(flux, sigma, m.x, m.y, x, y);
    }
    // Hidden and outlying objects are listed too; a user of the list must check drawn and the
    // place.
    photo.moons.push_back(m);
  }
  // Noise, hot pixels and streaks.
  std::mt19937 random(recipe.seed);
  std::normal_distribution<double> gauss(0.0, recipe.noise);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (double& v : light) v += gauss(random);
  for (int i = 0; i < recipe.hotPixels; ++i) {
    // The draws stay below 1, so the truncated products are valid columns and rows.
    const int x = int(uniform(random) * w), y = int(uniform(random) * h);
    light[size_t(y) * size_t(w) + size_t(x)] += 300 + 700 * uniform(random);
  }
  for (int i = 0; i < recipe.streaks; ++i) {
    const double x0 = uniform(random) * w, y0 = uniform(random) * h;
    const double angle = uniform(random) * 2 * kPiExact, length = 10 + 25 * uniform(random);
    const double value = 200 + 600 * uniform(random);
    // Steps of half a pixel leave no gaps. The value replaces the light instead of adding to it,
    // since neighbouring steps often hit the same pixel.
    for (double t = 0; t < length; t += 0.5) {
      const int x = int(x0 + t * std::cos(angle)), y = int(y0 + t * std::sin(angle));
      if (x >= 0 && y >= 0 && x < w && y < h) light[size_t(y) * size_t(w) + size_t(x)] = value;
    }
  }
  photo.level.resize(light.size());
  for (size_t i = 0; i < light.size(); ++i)
    photo.level[i] = float(std::clamp(light[i], 0.0, 1000.0));
  return photo;
}

namespace {

// Lets a unique_ptr close the file on every return; it is not called for a null pointer.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The local clock of the instant in a zone offsetMinutes east of UTC.
std::tm localClock(double julianDayUT, int offsetMinutes) {
  // 2440587.5 is the Julian day of 1970-01-01 0h. Rounding to whole seconds stops a tiny error in
  // the fraction from showing 20:59:59 for 21:00:00.
  const auto seconds = static_cast<std::time_t>(std::llround((julianDayUT - 2440587.5) * 86400.0) +
                                                offsetMinutes * 60LL);
  std::tm tm{};
  // The offset is already in the seconds, so the UTC conversion yields the zone's clock whatever
  // zone the machine is set to.
  gmtime_r(&seconds, &tm);
  return tm;
}

void addAscii(ExifData* data, ExifIfd ifd, ExifTag tag, const std::string& text) {
  ExifMem* mem = exif_mem_new_default();
  ExifEntry* entry = exif_entry_new_mem(mem);
  // The text must come from the entry's own allocator, because libexif releases it together with
  // the entry.
  entry->data = static_cast<unsigned char*>(exif_mem_alloc(mem, text.size() + 1));
  std::memcpy(entry->data, text.c_str(), text.size() + 1);
  // EXIF counts the closing zero byte as part of an ASCII value.
  entry->size = static_cast<unsigned int>(text.size() + 1);
  entry->components = text.size() + 1;
  entry->format = EXIF_FORMAT_ASCII;
  entry->tag = tag;
  exif_content_add_entry(data->ifd[ifd], entry);
  // The directory holds its own reference after the call above, so giving up this one leaves the
  // entry alive until the data is released.
  exif_entry_unref(entry);
  exif_mem_unref(mem);
}

// An EXIF block beginning "Exif\0\0".
std::vector<uint8_t> exifBlock(double julianDayUT, int offsetMinutes, bool withoutOffset) {
  ExifData* data = exif_data_new();
  exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
  const std::tm tm = localClock(julianDayUT, offsetMinutes);
  char text[96];
  std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  addAscii(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, text);
  if (!withoutOffset) {
    // The sign is written apart from the digits, so that -90 becomes -01:30.
    const int m = std::abs(offsetMinutes);
    std::snprintf(text, sizeof text, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
    addAscii(data, EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL, text);
  }
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data, &bytes, &size);
  // The library allocated the block with malloc, so it is copied into the vector and then freed by
  // hand.
  std::vector<uint8_t> out(bytes, bytes + size);
  std::free(bytes);
  exif_data_unref(data);
  return out;
}

bool writePng(const SyntheticPhoto& photo, int bits, const std::string& path, bool withTime,
              int offsetMinutes, bool withoutOffset) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, and the file is closed on the way out
  // by its owner.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const int w = photo.recipe.width, h = photo.recipe.height;
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bits, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<uint8_t> exif;
  if (withTime) {
    exif = exifBlock(photo.recipe.julianDayUT, offsetMinutes, withoutOffset);
    // The chunk holds the TIFF data after "Exif\0\0".
    png_set_eXIf_1(png, info, png_uint_32(exif.size() - 6), exif.data() + 6);
  }
  // Writes the header and the chunks set so far, so size, format and EXIF must be set before it
  // and the rows come after.
  png_write_info(png, info);
  const int bytesPerSample = bits / 8;
  std::vector<uint8_t> row(size_t(w) * 3 * size_t(bytesPerSample));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float v = photo.level[size_t(y) * size_t(w) + size_t(x)] / 1000.0f;
      // A slightly coloured picture: the grey level shared unevenly.
      const float shares[3] = {1.0f, 0.95f, 0.85f};
      for (int c = 0; c < 3; ++c) {
        const double full = bits == 16 ? 65535.0 : 255.0;
        // Level 500 gives 128, 121 and 108 in red, green and blue at 8 bits.
        const auto value = unsigned(std::lround(std::clamp(v * shares[c], 0.0f, 1.0f) * full));
        uint8_t* p = row.data() + (size_t(x) * 3 + size_t(c)) * size_t(bytesPerSample);
        // PNG stores 16-bit samples with the high byte first: 31129 is written as 0x79 0x99.
        if (bits == 16) {
          p[0] = uint8_t(value >> 8);
          p[1] = uint8_t(value & 0xff);
        } else {
          p[0] = uint8_t(value);
        }
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool writeJpeg(const SyntheticPhoto& photo, const std::string& path, bool withTime,
               int offsetMinutes, bool withoutOffset) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error handler must be in place before the compressor is created, as creating it can
  // already report an error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  const int w = photo.recipe.width, h = photo.recipe.height;
  info.image_width = JDIMENSION(w);
  info.image_height = JDIMENSION(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first, and the quality
  // afterwards or it would be overwritten.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 92, TRUE);
  jpeg_start_compress(&info, TRUE);
  if (withTime) {
    const std::vector<uint8_t> exif =
        exifBlock(photo.recipe.julianDayUT, offsetMinutes, withoutOffset);
    // Markers belong between the start of the compression and the first row. JPEG keeps the
    // leading "Exif\0\0" that the PNG chunk leaves out.
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
  }
  std::vector<uint8_t> row(size_t(w) * 3);
  // The library advances next_scanline with each row written, which is what ends the loop.
  while (info.next_scanline < info.image_height) {
    const int y = int(info.next_scanline);
    for (int x = 0; x < w; ++x) {
      const float v = photo.level[size_t(y) * size_t(w) + size_t(x)] / 1000.0f;
      const auto value = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0));
      // All three channels are equal, so unlike the PNG this picture is neutral grey.
      row[size_t(x) * 3] = row[size_t(x) * 3 + 1] = row[size_t(x) * 3 + 2] = value;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

bool writeFits(const SyntheticPhoto& photo, const std::string& path, bool withTime) {
  // cfitsio will not create a file over an existing one.
  std::remove(path.c_str());
  fitsfile* f = nullptr;
  int status = 0;
  // Takes the path literally, without cfitsio's extended syntax for brackets and the like in file
  // names.
  if (fits_create_diskfile(&f, path.c_str(), &status) != 0) return false;
  long axes[2] = {photo.recipe.width, photo.recipe.height};
  // cfitsio functions do nothing once status is set, so the calls from here on pass it along and
  // the one test at the end covers them all.
  fits_create_img(f, USHORT_IMG, 2, axes, &status);
  if (withTime) {
    // DATE-OBS is written in UTC, so the offset is 0 and no zone is needed.
    const std::tm tm = localClock(photo.recipe.julianDayUT, 0);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    fits_update_key(f, TSTRING, "DATE-OBS", text, "start of the exposure, UTC", &status);
  }
  const int w = photo.recipe.width, h = photo.recipe.height;
  // The factor 65.535 takes level 1000 to 65535, the most an unsigned 16-bit value can hold.
  std::vector<unsigned short> pixels(size_t(w) * size_t(h));
  // The first row of the file is the bottom row as shown.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[size_t(h - 1 - y) * size_t(w) + size_t(x)] = static_cast<unsigned short>(
          std::lround(photo.level[size_t(y) * size_t(w) + size_t(x)] * 65.535f));
  // cfitsio counts pixels from 1.
  fits_write_img(f, TUSHORT, 1, LONGLONG(pixels.size()), pixels.data(), &status);
  fits_close_file(f, &status);
  return status == 0;
}

}  // namespace

bool writeSyntheticPhoto(const SyntheticPhoto& photo, PhotoFormat format, const std::string& path,
                         bool withTime, int offsetMinutes, bool withoutOffset) {
  switch (format) {
    case PhotoFormat::Png8:
      return writePng(photo, 8, path, withTime, offsetMinutes, withoutOffset);
    case PhotoFormat::Png16:
      return writePng(photo, 16, path, withTime, offsetMinutes, withoutOffset);
    case PhotoFormat::Jpeg:
      return writeJpeg(photo, path, withTime, offsetMinutes, withoutOffset);
    case PhotoFormat::Fits:
    default:
      // FITS takes neither the offset nor withoutOffset, as its time is in UTC.
      return writeFits(photo, path, withTime);
  }
}

}  // namespace saturnchart
