// SPDX-License-Identifier: GPL-3.0-or-later
#include "identify/photo_detection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/constants.h"

namespace saturnchart {

namespace {

// The median of values (reordered).
float medianOf(std::vector<float>& values) {
  if (values.empty()) return 0.0f;
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(mid), values.end());
  return values[mid];
}

// Median and scatter of values (reordered): 1.4826 x the median absolute
// deviation, or, when that is smaller (levels in whole steps, where most
// values equal the median), the standard deviation of the values within
// 3 of it of the median.
void medianAndScatter(std::vector<float>& values, float& median, float& scatter) {
  median = medianOf(values);
  double sum = 0, sum2 = 0;
  size_t n = 0;
  for (float v : values) {
    sum += v - median;
    sum2 += double(v - median) * double(v - median);
    ++n;
  }
  double sigma =
      n > 1 ? std::sqrt(std::max(0.0, sum2 / double(n) - (sum / double(n)) * (sum / double(n))))
            : 0;
  for (int pass = 0; pass < 5 && sigma > 0; ++pass) {
    sum = sum2 = 0;
    n = 0;
    for (float v : values) {
      const double d = double(v) - double(median);
      if (std::fabs(d) > 3 * sigma) continue;
      sum += d;
      sum2 += d * d;
      ++n;
    }
    if (n < 2) break;
    sigma = std::sqrt(std::max(0.0, sum2 / double(n) - (sum / double(n)) * (sum / double(n))));
  }
  for (float& v : values) v = std::fabs(v - median);
  scatter = std::max(1.4826f * medianOf(values), float(sigma));
}

// The sky's background over the picture: the median of cells of a grid,
// each cell's value then the median of it and its 8 neighbours (a star or
// a moon in one cell leaves no mark), read with bilinear interpolation.
class BackgroundGrid {
 public:
  BackgroundGrid(const Photo& photo, int cell) : cell_(cell) {
    cols_ = (photo.width + cell - 1) / cell;
    rows_ = (photo.height + cell - 1) / cell;
    std::vector<float> raw(size_t(cols_) * size_t(rows_));
    std::vector<float> values;
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < cols_; ++c) {
        values.clear();
        for (int y = r * cell; y < std::min(photo.height, (r + 1) * cell); ++y)
          for (int x = c * cell; x < std::min(photo.width, (c + 1) * cell); ++x)
            values.push_back(photo.at(x, y));
        raw[size_t(r) * size_t(cols_) + size_t(c)] = medianOf(values);
      }
    cells_.resize(raw.size());
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < cols_; ++c) {
        values.clear();
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc) {
            const int rr = r + dr, cc = c + dc;
            if (rr >= 0 && rr < rows_ && cc >= 0 && cc < cols_)
              values.push_back(raw[size_t(rr) * size_t(cols_) + size_t(cc)]);
          }
        cells_[size_t(r) * size_t(cols_) + size_t(c)] = medianOf(values);
      }
  }

  float at(int x, int y) const {
    const float fx = std::clamp((float(x) + 0.5f) / float(cell_) - 0.5f, 0.0f, float(cols_ - 1));
    const float fy = std::clamp((float(y) + 0.5f) / float(cell_) - 0.5f, 0.0f, float(rows_ - 1));
    const int c0 = int(fx), r0 = int(fy);
    const int c1 = std::min(c0 + 1, cols_ - 1), r1 = std::min(r0 + 1, rows_ - 1);
    const float tx = fx - float(c0), ty = fy - float(r0);
    auto v = [this](int r, int c) { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; };
    return (1 - ty) * ((1 - tx) * v(r0, c0) + tx * v(r0, c1)) +
           ty * ((1 - tx) * v(r1, c0) + tx * v(r1, c1));
  }

 private:
  int cell_, cols_ = 0, rows_ = 0;
  std::vector<float> cells_;
};

// The level smoothed by a 3 x 3 box (a single hot pixel is not the brightest).
std::vector<float> boxSmoothed(const Photo& photo) {
  const int w = photo.width, h = photo.height;
  std::vector<float> out(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum = 0;
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          sum += photo.at(xx, yy);
          ++n;
        }
      out[size_t(y) * size_t(w) + size_t(x)] = sum / float(n);
    }
  return out;
}

// The 8-connected parts of mask (1) as labels 1..n (0 outside); sizes[i]
// the pixels of part i + 1. An explicit stack, no recursion.
std::vector<int> connectedParts(const std::vector<uint8_t>& mask, int w, int h,
                                std::vector<long long>& sizes) {
  std::vector<int> label(mask.size(), 0);
  std::vector<size_t> stack;
  sizes.clear();
  for (size_t start = 0; start < mask.size(); ++start) {
    if (!mask[start] || label[start]) continue;
    const int id = int(sizes.size()) + 1;
    long long count = 0;
    label[start] = id;
    stack.push_back(start);
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      ++count;
      const int x = int(i % size_t(w)), y = int(i / size_t(w));
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          const size_t j = size_t(yy) * size_t(w) + size_t(xx);
          if (mask[j] && !label[j]) {
            label[j] = id;
            stack.push_back(j);
          }
        }
    }
    sizes.push_back(count);
  }
  return label;
}

// The centre of a blob's pixels from its extents along 16 directions: the
// midpoint of each extent is the centre's projection for a figure
// symmetric about its centre (globe and rings), whatever shadows or
// gaps lie inside it; a least-squares point over the 16 projections.
void blobCentre(const std::vector<int>& label, int id, int w, double& cx, double& cy,
                double& extent) {
  constexpr int kDirections = 16;
  double lo[kDirections], hi[kDirections], ux[kDirections], uy[kDirections];
  for (int k = 0; k < kDirections; ++k) {
    const double angle = kPi * k / kDirections;
    ux[k] = std::cos(angle);
    uy[k] = std::sin(angle);
    lo[k] = 1e300;
    hi[k] = -1e300;
  }
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] != id) continue;
    const double x = double(i % size_t(w)), y = double(i / size_t(w));
    for (int k = 0; k < kDirections; ++k) {
      const double p = x * ux[k] + y * uy[k];
      lo[k] = std::min(lo[k], p);
      hi[k] = std::max(hi[k], p);
    }
  }
  double sxx = 0, sxy = 0, syy = 0, bx = 0, by = 0;
  extent = 0;
  for (int k = 0; k < kDirections; ++k) {
    const double mid = 0.5 * (lo[k] + hi[k]);
    sxx += ux[k] * ux[k];
    sxy += ux[k] * uy[k];
    syy += uy[k] * uy[k];
    bx += ux[k] * mid;
    by += uy[k] * mid;
    extent = std::max(extent, hi[k] - lo[k] + 1.0);
  }
  const double det = sxx * syy - sxy * sxy;
  cx = (syy * bx - sxy * by) / det;
  cy = (sxx * by - sxy * bx) / det;
}

// Local background and noise of a source: the median and scatter of the
// ring of pixels between radii inner and outer, leaving out the glare; and
// the slope of the background across it (levels a pixel along x and y, from
// the medians of the ring's four quarters), which Saturn's halo gives.
bool localSky(const Photo& photo, const std::vector<uint8_t>& glare, double x, double y,
              double inner, double outer, float& sky, float& scatter, double& slopeX,
              double& slopeY) {
  std::vector<float> values, quarter[4];
  const int x0 = int(std::floor(x - outer)), x1 = int(std::ceil(x + outer));
  const int y0 = int(std::floor(y - outer)), y1 = int(std::ceil(y + outer));
  for (int yy = std::max(0, y0); yy <= std::min(photo.height - 1, y1); ++yy)
    for (int xx = std::max(0, x0); xx <= std::min(photo.width - 1, x1); ++xx) {
      const double r2 = (xx - x) * (xx - x) + (yy - y) * (yy - y);
      if (r2 < inner * inner || r2 > outer * outer) continue;
      if (glare[size_t(yy) * size_t(photo.width) + size_t(xx)]) continue;
      values.push_back(photo.at(xx, yy));
      // Quarters: right, left, below, above.
      const double dx = xx - x, dy = yy - y;
      const int q = std::fabs(dx) >= std::fabs(dy) ? (dx > 0 ? 0 : 1) : (dy > 0 ? 2 : 3);
      quarter[q].push_back(photo.at(xx, yy));
    }
  if (values.size() < 12) return false;
  slopeX = slopeY = 0;
  bool whole = true;
  for (auto& part : quarter) whole = whole && part.size() >= 4;
  if (whole) {
    // The mean distance of a quarter's pixels from the centre along its
    // axis: some 0.85 of the ring's middle radius.
    const double arm = 0.85 * 0.5 * (inner + outer);
    slopeX = (medianOf(quarter[0]) - medianOf(quarter[1])) / (2 * arm);
    slopeY = (medianOf(quarter[2]) - medianOf(quarter[3])) / (2 * arm);
  }
  medianAndScatter(values, sky, scatter);
  return true;
}

// A source measured around a peak: centroid, flux, size, shape.
struct Measured {
  PointSource source;
  double elongation = 1;  // major over minor axis of the second moments
  double sharpness = 0;   // peak over the mean of its four neighbours
  double sky = 0;         // the local background, file units
  bool ok = false;
};

Measured measureSource(const Photo& photo, const std::vector<uint8_t>& glare, int px, int py,
                       float globalNoise) {
  Measured m;
  float sky = 0, scatter = 0;
  double slopeX = 0, slopeY = 0;
  if (!localSky(photo, glare, px, py, 7.0, 11.0, sky, scatter, slopeX, slopeY)) return m;
  const float noise = std::max({scatter, 0.5f * globalNoise, 1e-6f});
  m.sky = sky;
  auto over = [&](int x, int y) {
    return double(photo.at(x, y)) - sky - slopeX * (x - px) - slopeY * (y - py);
  };
  const double peak = over(px, py);
  double neighbours = 0;
  int count = 0;
  const int dx4[4] = {1, -1, 0, 0}, dy4[4] = {0, 0, 1, -1};
  for (int k = 0; k < 4; ++k) {
    const int x = px + dx4[k], y = py + dy4[k];
    if (x < 0 || y < 0 || x >= photo.width || y >= photo.height) continue;
    neighbours += over(x, y);
    ++count;
  }
  neighbours = count ? neighbours / count : 0;
  m.sharpness = neighbours > 0 ? peak / neighbours : 1e9;
  // The centroid of the light over the sky within a window that follows it.
  double cx = px, cy = py;
  const double window = 4.0;
  double sum = 0, mxx = 0, myy = 0, mxy = 0;
  bool saturated = false;
  for (int pass = 0; pass < 4; ++pass) {
    double sx = 0, sy = 0;
    sum = 0;
    const int x0 = int(std::floor(cx - window)), x1 = int(std::ceil(cx + window));
    const int y0 = int(std::floor(cy - window)), y1 = int(std::ceil(cy + window));
    for (int y = std::max(0, y0); y <= std::min(photo.height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(photo.width - 1, x1); ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > window * window) continue;
        const double v = over(x, y);
        if (v <= 2.0 * noise) continue;
        sum += v;
        sx += v * x;
        sy += v * y;
      }
    if (sum <= 0) return m;
    const double nx = sx / sum, ny = sy / sum;
    const bool settled = std::fabs(nx - cx) < 0.01 && std::fabs(ny - cy) < 0.01;
    cx = nx;
    cy = ny;
    if (settled) break;
  }
  sum = 0;
  double flux = 0;
  for (int y = std::max(0, int(cy) - 6); y <= std::min(photo.height - 1, int(cy) + 6); ++y)
    for (int x = std::max(0, int(cx) - 6); x <= std::min(photo.width - 1, int(cx) + 6); ++x) {
      const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      const double v = over(x, y);
      if (r2 <= 25.0) flux += v;
      if (r2 > window * window || v <= 2.0 * noise) continue;
      sum += v;
      mxx += v * (x - cx) * (x - cx);
      myy += v * (y - cy) * (y - cy);
      mxy += v * (x - cx) * (y - cy);
      if (photo.at(x, y) >= photo.saturation) saturated = true;
    }
  if (sum <= 0) return m;
  mxx /= sum;
  myy /= sum;
  mxy /= sum;
  const double half = 0.5 * (mxx + myy);
  const double spread = std::sqrt(0.25 * (mxx - myy) * (mxx - myy) + mxy * mxy);
  const double major = half + spread, minor = std::max(half - spread, 1e-3);
  m.elongation = std::sqrt(major / minor);
  m.source.x = cx;
  m.source.y = cy;
  m.source.flux = std::max(flux, sum);
  m.source.peak = peak;
  m.source.fwhmPx = 2.3548 * std::sqrt(std::max(half, 1e-6));
  m.source.snr = peak / noise;
  m.source.saturated = saturated;
  m.ok = true;
  return m;
}

}  // namespace

bool PhotoDetection::inHalo(double x, double y) const {
  return saturn.found && std::hypot(x - saturn.x, y - saturn.y) <= glareRadiusPx;
}

bool PhotoDetection::inGlare(double x, double y) const {
  const long ix = std::lround(x), iy = std::lround(y);
  if (ix < 0 || iy < 0 || ix >= width || iy >= height) return false;
  return glare[size_t(iy) * size_t(width) + size_t(ix)] != 0;
}

PhotoDetection detectPhoto(const Photo& photo) {
  PhotoDetection d;
  const int w = photo.width, h = photo.height;
  d.width = w;
  d.height = h;
  d.glare.assign(size_t(w) * size_t(h), 0);
  if (w < 8 || h < 8) return d;
  const int cell = std::clamp(std::min(w, h) / 16, 16, 64);
  const BackgroundGrid grid(photo, cell);
  // The sky: median and scatter over a sample of the picture (at most
  // some million pixels) less the background grid.
  {
    std::vector<float> sample;
    const size_t n = size_t(w) * size_t(h);
    const size_t stride = std::max<size_t>(1, n / 1000000);
    std::vector<float> levels;
    for (size_t i = 0; i < n; i += stride) {
      const int x = int(i % size_t(w)), y = int(i / size_t(w));
      sample.push_back(photo.level[i] - grid.at(x, y));
      levels.push_back(photo.level[i]);
    }
    float median = 0, scatter = 0;
    medianAndScatter(sample, median, scatter);
    // Levels in whole steps cannot show a scatter below about half a step.
    d.noise = std::max({scatter, 0.5f * photo.levelStep, 1e-6f});
    d.background = medianOf(levels);
  }

  // Saturn: the largest part over half the brightest smoothed level.
  const std::vector<float> smooth = boxSmoothed(photo);
  size_t brightest = 0;
  for (size_t i = 0; i < smooth.size(); ++i)
    if (smooth[i] > smooth[brightest]) brightest = i;
  const double peakOver = smooth[brightest] - d.background;
  if (peakOver > 20.0 * d.noise) {
    const float threshold = float(d.background + 0.5 * peakOver);
    std::vector<uint8_t> mask(smooth.size());
    for (size_t i = 0; i < smooth.size(); ++i) mask[i] = smooth[i] >= threshold;
    std::vector<long long> sizes;
    const std::vector<int> label = connectedParts(mask, w, h, sizes);
    int best = -1;
    long long second = 0;
    for (int i = 0; i < int(sizes.size()); ++i) {
      if (best < 0 || sizes[size_t(i)] > sizes[size_t(best)]) {
        if (best >= 0) second = std::max(second, sizes[size_t(best)]);
        best = i;
      } else {
        second = std::max(second, sizes[size_t(i)]);
      }
    }
    // Saturn is large (tens of pixels at least), far larger than any star
    // or moon over the same threshold, and thick (its globe some pixels
    // across, where a cosmic ray's streak is one or two).
    SaturnBlob& s = d.saturn;
    if (best >= 0 && sizes[size_t(best)] >= 30 && sizes[size_t(best)] >= 4 * second)
      blobCentre(label, best + 1, w, s.x, s.y, s.extentPx);
    if (best >= 0 && sizes[size_t(best)] >= 30 && sizes[size_t(best)] >= 4 * second &&
        double(sizes[size_t(best)]) >= 5.0 * s.extentPx) {
      s.found = true;
      s.pixels = sizes[size_t(best)];
      s.peak = peakOver;
      for (size_t i = 0; i < label.size(); ++i)
        if (label[i] == best + 1 && photo.level[i] >= photo.saturation) s.saturated = true;
      // The glare: the blob and the light around it that stands out of the
      // sky (the azimuthal median of each ring of radius, which a moon does
      // not change), grown by a margin for the blur of a star's image.
      const int rMax = int(std::ceil(std::hypot(double(w), double(h))));
      std::vector<std::vector<float>> rings(size_t(rMax) + 1);
      const int step = std::max(1, int(std::sqrt(double(w) * h / 4e6)));
      for (int y = 0; y < h; y += step)
        for (int x = 0; x < w; x += step) {
          const int r = int(std::hypot(x - s.x, y - s.y));
          if (r <= rMax) rings[size_t(r)].push_back(photo.at(x, y));
        }
      const double halfExtent = 0.5 * s.extentPx;
      double reach = halfExtent;
      const double glareLevel = std::max(10.0 * d.noise, 0.04 * peakOver);
      for (int r = int(halfExtent); r <= rMax; ++r) {
        if (rings[size_t(r)].size() < 8) continue;
        if (medianOf(rings[size_t(r)]) - d.background < glareLevel) break;
        reach = r;
      }
      const double margin = 4.0 + 0.04 * s.extentPx;
      d.glareRadiusPx = reach + margin;
      // Each pixel near the blob (within the margin).
      std::vector<uint8_t> grown(label.size(), 0);
      const int m = int(std::ceil(margin));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const size_t i = size_t(y) * size_t(w) + size_t(x);
          if (label[i] != best + 1) continue;
          for (int dy = -m; dy <= m; ++dy)
            for (int dx = -m; dx <= m; ++dx) {
              if (dx * dx + dy * dy > m * m) continue;
              const int xx = x + dx, yy = y + dy;
              if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
              // Only the blob's edge needs growing; inner pixels are covered.
              grown[size_t(yy) * size_t(w) + size_t(xx)] = 1;
            }
        }
      d.glare = std::move(grown);
    }
  }

  // Point sources: local maxima of the smoothed level that stand 5 times
  // the smoothed noise over the background, outside the glare.
  std::vector<float> sample;
  {
    const size_t n = smooth.size();
    const size_t stride = std::max<size_t>(1, n / 1000000);
    for (size_t i = 0; i < n; i += stride) {
      const int x = int(i % size_t(w)), y = int(i / size_t(w));
      if (!d.glare[i]) sample.push_back(smooth[i] - grid.at(x, y));
    }
  }
  float sMedian = 0, sNoise = 0;
  medianAndScatter(sample, sMedian, sNoise);
  sNoise = std::max({sNoise, float(d.noise) / 3.0f, 1e-6f});
  std::vector<Measured> found;
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) {
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      const float v = smooth[i];
      if (d.glare[i] || v - grid.at(x, y) - sMedian < 5.0f * sNoise) continue;
      bool isMax = true;
      for (int dy = -2; dy <= 2 && isMax; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          if (!dx && !dy) continue;
          const float u = smooth[size_t(y + dy) * size_t(w) + size_t(x + dx)];
          // Ties go to the first in reading order.
          if (u > v || (u == v && (dy < 0 || (dy == 0 && dx < 0)))) {
            isMax = false;
            break;
          }
        }
      if (!isMax) continue;
      // The brightest raw pixel near the smoothed maximum.
      int px = x, py = y;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (photo.at(x + dx, y + dy) > photo.at(px, py)) {
            px = x + dx;
            py = y + dy;
          }
      Measured m = measureSource(photo, d.glare, px, py, d.noise);
      if (!m.ok || m.source.snr < 4.0) continue;
      if (d.inGlare(m.source.x, m.source.y)) continue;
      // In the bright halo: only what stands well out of it (not its ripples).
      if (d.saturn.found && m.sky - d.background > 0.04 * d.saturn.peak &&
          (m.source.snr < 8.0 || m.source.peak < 0.25 * (m.sky - d.background)))
        continue;
      // A hot pixel: its light in one pixel. A cosmic ray's streak: long
      // and thin. A star's or a moon's image is round and blurred.
      if (m.sharpness > 5.0) {
        ++d.rejectedSharp;
        continue;
      }
      if (m.elongation > 2.5) {
        ++d.rejectedElongated;
        continue;
      }
      found.push_back(m);
    }
  std::sort(found.begin(), found.end(),
            [](const Measured& a, const Measured& b) { return a.source.flux > b.source.flux; });
  // One source for each image (a flat clipped top may give several maxima).
  for (const Measured& m : found) {
    bool duplicate = false;
    for (const PointSource& s : d.sources)
      if (std::hypot(s.x - m.source.x, s.y - m.source.y) < 3.0) duplicate = true;
    if (!duplicate) d.sources.push_back(m.source);
  }
  return d;
}

}  // namespace saturnchart
