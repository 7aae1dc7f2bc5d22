// SPDX-License-Identifier: GPL-3.0-or-later
// The capture time of an EXIF block, through libexif; the calendar texts
// of EXIF and FITS.
#include <libexif/exif-data.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "identify/photo.h"

namespace saturnchart {

namespace {

// The ASCII value of a tag in an IFD, or empty.
std::string exifText(ExifData* data, ExifIfd ifd, ExifTag tag) {
  // The entry belongs to data, so its bytes are copied into a string before the caller releases
  // the block.
  ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
  if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data) return {};
  // Built from the stored size, since the bytes need not end in a null; whatever follows the first
  // null is then cut off.
  std::string text(reinterpret_cast<const char*>(entry->data), entry->size);
  const size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// Reads digits: exactly count of them.
bool digits(const std::string& text, size_t& at, int count, int& value) {
  // On success at stands just past the digits; on failure it stays at the character that did not
  // fit, and value holds only part of the number.
  value = 0;
  for (int i = 0; i < count; ++i, ++at) {
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
    value = value * 10 + (text[at] - '0');
  }
  return true;
}

bool expect(const std::string& text, size_t& at, const char* oneOf) {
  // strchr also finds the terminator of oneOf, so a null character in the text would match any set
  // without the last test.
  if (at >= text.size() || !std::strchr(oneOf, text[at]) || text[at] == '\0') return false;
  ++at;
  return true;
}

int daysInMonth(int year, int month) {
  // The month indexes this table, so it must be 1 to 12 when the function is called.
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

// Writes only the date and time members of clock, and those only once the whole text has passed;
// the source, text, offset and known flag are left to the caller.
bool parseClockText(const std::string& text, PhotoClock& clock) {
  size_t at = 0;
  int y, mo, d, h = 0, mi = 0, s = 0;
  double fraction = 0;
  if (!digits(text, at, 4, y) || !expect(text, at, ":-") || !digits(text, at, 2, mo) ||
      !expect(text, at, ":-") || !digits(text, at, 2, d))
    return false;
  // A date alone passes, with the time left at 0:00:00. Once anything follows the date, hours and
  // minutes are required, while seconds and their fraction may be missing.
  if (at < text.size()) {
    if (!expect(text, at, " T") || !digits(text, at, 2, h) || !expect(text, at, ":") ||
        !digits(text, at, 2, mi))
      return false;
    if (at < text.size() && text[at] == ':') {
      ++at;
      if (!digits(text, at, 2, s)) return false;
      if (at < text.size() && text[at] == '.') {
        ++at;
        // Each digit counts a tenth of the one before: ".25" gives 2 x 0.1 + 5 x 0.01 = 0.25.
        double scale = 0.1;
        size_t first = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
          fraction += (text[at] - '0') * scale;
          scale /= 10;
          ++at;
        }
        if (at == first) return false;
      }
    }
    if (at < text.size() && text[at] == 'Z') ++at;  // ISO's UTC mark
    if (at != text.size()) return false;
  }
  // The month is tested before daysInMonth uses it as an index. Second 60 is let through for leap
  // seconds.
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 60)
    return false;
  clock.year = y;
  clock.month = mo;
  clock.day = d;
  clock.hour = h;
  clock.minute = mi;
  clock.second = s + fraction;
  return true;
}

bool parseOffsetText(const std::string& text, int& offsetMinutes) {
  size_t at = 0;
  int h, m;
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-')) return false;
  at = 1;
  if (!digits(text, at, 2, h) || !expect(text, at, ":") || !digits(text, at, 2, m)) return false;
  if (h > 14 || m > 59) return false;
  // The sign applies to hours and minutes together: "-03:30" gives -(3 x 60 + 30) = -210.
  offsetMinutes = (text[0] == '-' ? -1 : 1) * (h * 60 + m);
  return true;
}

void readExifClock(const uint8_t* bytes, size_t size, PhotoClock& clock) {
  // The upper limit also means that the cast to unsigned int below loses nothing.
  if (!bytes || size == 0 || size > 0xffffffu) return;
  ExifData* data = exif_data_new_from_data(bytes, static_cast<unsigned int>(size));
  if (!data) return;
  struct Pair {
    ExifIfd ifd;
    ExifTag time, offset;
    const char* name;
  };
  // In order of preference: the second pair is tried only when the first has no text or one that
  // does not parse.
  const Pair pairs[] = {
      {EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_TAG_OFFSET_TIME_ORIGINAL,
       "EXIF DateTimeOriginal"},
      {EXIF_IFD_0, EXIF_TAG_DATE_TIME, EXIF_TAG_OFFSET_TIME, "EXIF DateTime"},
  };
  for (const Pair& pair : pairs) {
    const std::string time = exifText(data, pair.ifd, pair.time);
    if (time.empty()) continue;
    // A fresh clock for each pair, so a failed parse leaves no trace; the caller's clock is
    // replaced only by a time that was read.
    PhotoClock read;
    read.source = pair.name;
    read.text = time;
    if (!parseClockText(time, read)) continue;
    const std::string offset = exifText(data, EXIF_IFD_EXIF, pair.offset);
    // A missing or malformed offset does not reject the time; hasOffset is simply not set here.
    if (!offset.empty() && parseOffsetText(offset, read.offsetMinutes)) {
      read.hasOffset = true;
      read.text += " " + offset;
    }
    read.known = true;
    clock = read;
    // Leaves the loop rather than the function, so that the block is still released below.
    break;
  }
  exif_data_unref(data);
}

}  // namespace saturnchart
