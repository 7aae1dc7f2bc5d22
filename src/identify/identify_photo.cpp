// SPDX-License-Identifier: GPL-3.0-or-later
// From the photograph read to the named objects: detection, prediction,
// matching, and what is not seen and why.
#include <cmath>
#include <cstdio>

#include "identify/identify_run.h"

namespace saturnchart {

namespace {

// Names what a photograph shows. identifyPhoto settles the instant, detects Saturn and the point
// sources, predicts the sky for that instant and fits the prediction to the sources; the first
// step that fails ends the run with a message. The fit then sorts everything into rows (Saturn,
// matched moons and stars, unknown sources) and a list of unseen moons with reasons, from which
// the summary is written. identificationCsv turns the finished result into text and computes
// nothing new.
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

const char* hiddenText(ModelHidden hidden) {
  return hidden == ModelHidden::BehindGlobe ? "behind the globe" : "in Saturn's shadow";
}

}  // namespace

// Expects id.photo to be read already. Rows, unseen moons and summary lines are appended, so id
// should come in without any; after a false return, what the earlier steps stored in id stays
// there.
bool identifyPhoto(Identification& id, const IdentifyOptions& options, std::string& message) {
  const std::string& path = options.photoPath;
  double julianDayUT = 0;
  if (!photoInstant(id.photo.clock, options, julianDayUT, id.instantText, message)) return false;
  id.detection = detectPhoto(id.photo);
  const PhotoDetection& d = id.detection;
  if (!d.saturn.found) {
    message = "no Saturn in " + path +
              ": no bright blob far larger than any star (Saturn's globe and rings over some 30 "
              "pixels)";
    return false;
  }
  if (d.sources.size() < 2) {
    message = "too few objects in " + path + ": " + std::to_string(d.sources.size()) +
              " point source" + (d.sources.size() == 1 ? "" : "s") +
              " outside Saturn's glare; at least 2 moons are needed to fit the picture";
    return false;
  }
  id.sky = predictSky(options.model, julianDayUT);
  id.solution = solvePlate(d, id.sky, options.hints);
  const PlateSolution& s = id.solution;
  if (!s.found) {
    message = s.why + " in " + path;
    return false;
  }

  const double cx = d.saturn.x, cy = d.saturn.y;
  IdentifiedRow saturn;
  saturn.name = "Saturn";
  saturn.kind = "saturn";
  saturn.x = cx;
  saturn.y = cy;
  saturn.predicted = true;
  // s.b is the fitted shift from the blob's centre to Saturn's, its imaginary part counted
  // upwards, while y in the picture grows downwards. With the blob at (100, 50) and b = 1 + 2i the
  // centre is (101, 48), and the residual is the length of b, about 2.24 pixels.
  saturn.predictedX = cx + s.b.real();
  saturn.predictedY = cy - s.b.imag();
  saturn.residualPx = std::abs(s.b);
  saturn.hasV = true;
  saturn.v = id.sky.saturnV;
  id.rows.push_back(saturn);
  // One flag per source and per object, so that the loops below can tell what the fit has used
  // from what is left over.
  std::vector<char> matchedSource(d.sources.size(), 0);
  std::vector<char> matchedObject(id.sky.objects.size(), 0);
  for (const PlateMatch& m : s.matches) {
    matchedSource[size_t(m.source)] = 1;
    matchedObject[size_t(m.object)] = 1;
  }
  // Moons and stars in the order of the objects (moons Mimas to Phoebe).
  for (size_t o = 0; o < id.sky.objects.size(); ++o) {
    const SkyObject& object = id.sky.objects[o];
    double px, py;
    // Where the fit puts the object, measured from the blob's centre; needed for matched objects
    // (the residual) and for unseen moons (the reason).
    s.pixelOf(object.westArcsec, object.northArcsec, cx, cy, px, py);
    if (matchedObject[o]) {
      for (const PlateMatch& m : s.matches) {
        if (m.object != int(o)) continue;
        const PointSource& src = d.sources[size_t(m.source)];
        IdentifiedRow row;
        row.name = object.name;
        row.kind = object.kind == SkyObjectKind::Moon ? "moon" : "star";
        row.moon = object.moon;
        row.x = src.x;
        row.y = src.y;
        row.predicted = true;
        row.predictedX = px;
        row.predictedY = py;
        row.residualPx = std::hypot(src.x - px, src.y - py);
        row.hasV = true;
        row.v = object.v;
        id.rows.push_back(row);
      }
      continue;
    }
    if (object.kind != SkyObjectKind::Moon) continue;  // unseen stars are not listed
    UnseenObject u;
    u.name = object.name;
    u.moon = object.moon;
    u.x = px;
    u.y = py;
    u.placed = d.inside(px, py);
    // The first reason that holds is the one given: a moon behind the globe is reported so even if
    // its place is also in the glare. identificationPicture compares this text with "in the
    // glare", so the wording must change in both places.
    if (object.hidden != ModelHidden::None)
      u.why = hiddenText(object.hidden);
    else if (!d.inside(px, py))
      u.why = "outside the picture";
    else if (d.inGlare(px, py) || d.inHalo(px, py))
      u.why = "in the glare";
    else
      u.why = "not found (V " + fixed(object.v, 1) + ")";
    id.unseen.push_back(u);
  }
  int unknown = 0;
  for (size_t i = 0; i < d.sources.size(); ++i) {
    if (matchedSource[i]) continue;
    const PointSource& src = d.sources[i];
    IdentifiedRow row;
    row.kind = "unknown";
    row.x = src.x;
    row.y = src.y;
    // A magnitude needs a photometric fit and a positive flux, as the logarithm has no value at 0
    // or below. With a zero point of 20, a flux of 100 gives 20 - 2.5 x 2 = 15.
    if (s.photometry && src.flux > 0) {
      row.hasV = true;
      row.v = s.zeroPoint - 2.5 * std::log10(src.flux);
    }
    id.rows.push_back(row);
    ++unknown;
  }

  // The summary.
  int moons = 0, stars = 0;
  // Counted from the rows, where each comparison adds 0 or 1; Saturn and the unknown sources add
  // to neither.
  for (const IdentifiedRow& r : id.rows) {
    moons += r.kind == "moon";
    stars += r.kind == "star";
  }
  id.summary.push_back("saturnchart --identify " + path + " (" + id.photo.format + ", " +
                       std::to_string(id.photo.width) + " x " + std::to_string(id.photo.height) +
                       " pixels)");
  id.summary.push_back("instant: " + id.instantText);
  id.summary.push_back(std::string("model: ") + modelName(options.model));
  // The centre is the fitted one; the blob's measured centre follows in brackets, so the two can
  // be compared.
  id.summary.push_back("Saturn: centre " + fixed(saturn.predictedX, 2) + "," +
                       fixed(saturn.predictedY, 2) + " (blob " + fixed(cx, 2) + "," + fixed(cy, 2) +
                       ", " + fixed(d.saturn.extentPx, 0) + " pixels across)");
  id.summary.push_back("scale: " + fixed(s.scaleArcsecPerPx, 4) + " +- " +
                       fixed(s.scaleErrorArcsecPerPx, 4) + " arc seconds a pixel");
  // East lies 90 degrees counter-clockwise from north, or clockwise in a mirrored picture. Adding
  // 360 before fmod keeps small negative angles out of the text: north 30 mirrored gives -60,
  // shown as 300.
  const double east = s.mirrored ? s.northDeg - 90 : s.northDeg + 90;
  std::string north = "north: " + fixed(s.northDeg, 2) + " +- " + fixed(s.northErrorDeg, 2) +
                      " degrees counter-clockwise from up; east " +
                      fixed(std::fmod(east + 360, 360), 2) + " (" +
                      (s.mirrored ? "mirrored" : "not mirrored") + ")";
  id.summary.push_back(north);
  // The line names the handedness that was not chosen, along with the north angle belonging to it.
  if (!s.orientationCertain)
    id.summary.push_back(
        "orientation: uncertain; the moons lie nearly on one line through "
        "Saturn and the " +
        std::string(s.mirrored ? "unmirrored" : "mirrored") +
        " picture fits as well with north at " + fixed(s.otherNorthDeg, 2) +
        " degrees; give --north to choose");
  id.summary.push_back("matches: " + std::to_string(moons) + " moon" + (moons == 1 ? "" : "s") +
                       ", " + std::to_string(stars) + " star" + (stars == 1 ? "" : "s") +
                       "; RMS residual " + fixed(s.rmsPx, 2) + " pixels");
  for (const UnseenObject& u : id.unseen) id.summary.push_back("unseen: " + u.name + " " + u.why);
  id.summary.push_back("unknown: " + std::to_string(unknown) + " source" +
                       (unknown == 1 ? "" : "s") + " not identified");
  return true;
}

// The summary goes first as lines starting with "#", then the column names, then a line per row in
// the order of id.rows.
std::string identificationCsv(const Identification& id) {
  std::string out;
  for (const std::string& line : id.summary) out += "# " + line + "\n";
  out += "name,kind,x,y,predicted_x,predicted_y,residual_px,v\n";
  for (const IdentifiedRow& r : id.rows) {
    out += r.name + "," + r.kind + "," + fixed(r.x, 2) + "," + fixed(r.y, 2) + ",";
    // A row without a prediction still gets its empty fields, so that v stays in the eighth
    // column: an unknown source at (10, 20) without a magnitude gives ",unknown,10.00,20.00,,,,".
    if (r.predicted)
      out += fixed(r.predictedX, 2) + "," + fixed(r.predictedY, 2) + "," + fixed(r.residualPx, 2);
    else
      out += ",,";
    out += ",";
    if (r.hasV) out += fixed(r.v, 2);
    out += "\n";
  }
  return out;
}

}  // namespace saturnchart
