// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/label_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace saturnchart {

namespace {

using Candidate = LabelPlacer::Candidate;
using Order = std::vector<std::pair<double, const Candidate*>>;
using Row = LabelPlacer::Row;

// The text's box with its halo of one font pixel and one output pixel.
OutRect haloBox(int x, int y, int width, int height, int t) {
  return OutRect{x - t - 1, y - t - 1, width + 2 * t + 2, height + 2 * t + 2};
}

OutPoint nearestPoint(const OutRect& r, const OutPoint& p) {
  return OutPoint{std::clamp(p.x, double(r.x), double(r.right())),
                  std::clamp(p.y, double(r.y), double(r.bottom()))};
}

double distance(const OutPoint& a, const OutPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

double cross(const OutPoint& o, const OutPoint& a, const OutPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether two segments cross (touching ends do not count).
bool segmentsCross(const OutPoint& a, const OutPoint& b, const OutPoint& c, const OutPoint& d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether the segment a-b passes through the rectangle grown by a pixel on
// every side, so that no pixel of the drawn line falls inside it
// (Liang-Barsky).
bool segmentCrosses(const OutPoint& a, const OutPoint& b, const OutRect& box) {
  const OutRect r{box.x - 1, box.y - 1, box.width + 2, box.height + 2};
  // A segment a pixel or more beside the rectangle on one side misses it
  // (the clipping below says so too, its rounding far under a pixel).
  if (std::max(a.x, b.x) < r.x - 1 || std::min(a.x, b.x) > r.right() + 1 ||
      std::max(a.y, b.y) < r.y - 1 || std::min(a.y, b.y) > r.bottom() + 1)
    return false;
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x, r.right() - a.x, a.y - r.y, r.bottom() - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double u = q[i] / p[i];
      if (p[i] < 0) {
        t0 = std::max(t0, u);
      } else {
        t1 = std::min(t1, u);
      }
      if (t0 > t1) return false;
    }
  }
  return true;
}

// Places around the anchor: eight beside it (right first), then rows stacked
// above and below it on both sides, further out, with a leader; twelve rows
// each way and sixteen columns each side, about 240 and 130 font pixels.
// besideOnly: only the eight beside the anchor.
constexpr int kRows = 12, kColumns = 16;
constexpr size_t kCandidatesAround = 8 + (2 * kRows + 1) * kColumns * 2;
void candidatesAround(const LabelRequest& request, int width, int height, int t, bool besideOnly,
                      std::vector<Candidate>& out) {
  out.clear();
  out.reserve(8 + (2 * kRows + 1) * kColumns * 2);
  const int cx = int(std::lround(request.anchor.x));
  const int cy = int(std::lround(request.anchor.y));
  const int r = int(std::ceil(request.clearance));
  const int gap = r + 2 * t + 1;  // clear of the ring by the text's halo
  const int half = height / 2;
  out.push_back({cx + gap, cy - half});
  out.push_back({cx - gap - width, cy - half});
  out.push_back({cx + r / 2, cy - gap - height});
  out.push_back({cx + r / 2, cy + gap});
  out.push_back({cx - r / 2 - width, cy - gap - height});
  out.push_back({cx - r / 2 - width, cy + gap});
  out.push_back({cx - width / 2, cy - gap - height});
  out.push_back({cx - width / 2, cy + gap});
  if (besideOnly) return;
  const int rowStep = height + 3 * t;
  const int columnStep = 8 * t;
  out.resize(kCandidatesAround);
  Candidate* next = out.data() + 8;
  for (int k = 0; k <= kRows; ++k) {
    for (int j = 0; j < kColumns; ++j) {
      const int dx = gap + 4 * t + j * columnStep;
      for (int sign : {-1, 1}) {
        if (k == 0 && sign > 0) continue;
        const int y = cy - half + sign * k * rowStep;
        *next++ = {cx + dx, y, false};
        *next++ = {cx - dx - width, y, false};
      }
    }
  }
}

// A coarse sweep of the whole area, for when nothing near the anchor is free.
void candidatesEverywhere(int width, int height, int t, const OutRect& area,
                          std::vector<Candidate>& out) {
  out.clear();
  out.reserve(size_t(area.height / (height / 2) + 1) * size_t(area.width / (4 * t) + 1));
  for (int y = area.y + t; y + height + t <= area.y + area.height; y += height / 2)
    for (int x = area.x + t; x + width + t <= area.x + area.width; x += 4 * t)
      out.push_back({x, y, false});
}

OutRect unite(const OutRect& a, const OutRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.right(), b.right()), y1 = std::max(a.bottom(), b.bottom());
  return OutRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

class Placer {
 public:
  // placed: the labels' list, its room kept (its items are written over).
  Placer(const LabelSurroundings& surroundings, int t, std::vector<MoonLabel>& placed,
         std::vector<Candidate>& near, std::vector<Candidate>& far, Order& order,
         std::vector<Row>& rows)
      : s_(surroundings),
        t_(t),
        placed_(placed),
        near_(near),
        far_(far),
        order_(order),
        rows_(rows) {}

  // The labels placed so far: the first count() of the list.
  size_t count() const { return count_; }
  const MoonLabel* labels() const { return placed_.data(); }
  // A label placed where it was.
  void keep(const MoonLabel& label) {
    slot() = label;
    ++count_;
  }

  // First where no label covers a leader and no leader runs under a label;
  // only when nothing near or far is free that way, where one may. Adds to
  // region the anchor and every box looked at.
  bool place(const LabelRequest& request, OutRect& region) {
    region_ = &region;
    region = OutRect{int(std::floor(request.anchor.x)), int(std::floor(request.anchor.y)),
                     int(std::ceil(request.anchor.x) - std::floor(request.anchor.x)) + 1,
                     int(std::ceil(request.anchor.y) - std::floor(request.anchor.y)) + 1};
    const int width = int(request.text.size()) * 8 * t_;
    const int height = 16 * t_;
    if (pickBeside(request, width, height)) return true;
    candidatesAround(request, width, height, t_, false, near_);
    if (pick(request, near_, true, width, height, true)) return true;
    candidatesEverywhere(width, height, t_, s_.area, far_);
    return pick(request, far_, false, width, height, true) ||
           pick(request, near_, true, width, height, false) ||
           pick(request, far_, false, width, height, false);
  }

 private:
  // The list's next item, made when the list has no room yet.
  MoonLabel& slot() {
    if (count_ == placed_.size()) placed_.emplace_back();
    return placed_[count_];
  }

  bool free(const OutRect& box, bool strict) const {
    if (!contains(s_.area, box)) return false;
    for (const OutRect& b : s_.blocked)
      if (overlaps(box, b)) return false;
    for (size_t i = 0; i < count_; ++i) {
      const MoonLabel& l = placed_[i];
      if (overlaps(box, l.box)) return false;
      if (strict && l.leader && segmentCrosses(l.leaderFrom, l.leaderTo, box)) return false;
    }
    return true;
  }

  bool leaderClear(const LabelRequest& request, const OutPoint& to) const {
    for (size_t i = 0; i < count_; ++i)
      if (segmentCrosses(request.anchor, to, placed_[i].box)) return false;
    return true;
  }

  // Lower is better: the distance from the anchor, more for a leader, for
  // covering Saturn's figure, for a label over another label's leader, and
  // for a leader across another label, leader or ring.
  double cost(const LabelRequest& request, const OutRect& box, bool beside, OutPoint& to) const {
    to = nearestPoint(box, request.anchor);
    double c = distance(request.anchor, to);
    if (!beside) c += 8 * t_;
    for (const OutRect& a : s_.avoided)
      if (overlaps(box, a)) c += 40 * t_;
    for (size_t i = 0; i < count_; ++i) {
      const MoonLabel& l = placed_[i];
      if (l.leader && segmentCrosses(l.leaderFrom, l.leaderTo, box)) c += 100 * t_;
    }
    if (!beside) {
      for (size_t i = 0; i < count_; ++i) {
        const MoonLabel& l = placed_[i];
        if (segmentCrosses(request.anchor, to, l.box)) c += 200 * t_;
        if (l.leader && segmentsCross(request.anchor, to, l.leaderFrom, l.leaderTo)) c += 150 * t_;
      }
      for (const OutRect& b : s_.blocked)
        if (!contains(b, OutRect{int(request.anchor.x), int(request.anchor.y), 1, 1}) &&
            segmentCrosses(request.anchor, to, b))
          c += 30 * t_;
    }
    return c;
  }

  // The first pick among the near candidates when one beside the anchor
  // settles it: the stacked ones are never nearer than gap + 3t - 1/2 (their
  // columns start 4t beyond the gap, the halo takes t, the anchor lies within
  // half a pixel of its rounding) and pay 8t for the leader, so when the
  // best beside costs less than that, the full pick chooses it too (only a
  // candidate of strictly lower cost replaces the best). Without
  // generating the stacked ones.
  bool pickBeside(const LabelRequest& request, int width, int height) {
    candidatesAround(request, width, height, t_, true, near_);
    const Choice c = choose(request, near_, width, height, true);
    const int gap = int(std::ceil(request.clearance)) + 2 * t_ + 1;  // as candidatesAround
    if (!c.candidate || !(c.cost < gap + 11 * t_ - 0.5)) return false;
    commit(request, c, width, height);
    return true;
  }

  struct Choice {
    const Candidate* candidate = nullptr;
    double cost = 0;
    OutPoint to;
  };

  // inRows: the candidates are those around the anchor (candidatesAround).
  bool pick(const LabelRequest& request, const std::vector<Candidate>& candidates, bool inRows,
            int width, int height, bool strict) {
    const Choice c = inRows && candidates.size() == kCandidatesAround
                         ? chooseInRows(request, candidates, width, height, strict)
                         : choose(request, candidates, width, height, strict);
    if (!c.candidate) return false;
    commit(request, c, width, height);
    return true;
  }

  Choice choose(const LabelRequest& request, const std::vector<Candidate>& candidates, int width,
                int height, bool strict) {
    // The cost is never below the distance (plus the leader's share), so
    // the candidates are tried nearest first until none can do better.
    Order& order = order_;
    order.resize(candidates.size());
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < candidates.size(); ++i) {
      const Candidate& c = candidates[i];
      const OutRect box = haloBox(c.x, c.y, width, height, t_);
      const double least =
          distance(request.anchor, nearestPoint(box, request.anchor)) + (c.beside ? 0 : 8 * t_);
      order[i] = {least, &c};
      nearest = std::min(nearest, least);
    }
    // Nearest first (earlier in the list first among equals): most labels
    // find their place among the first few, so those within a few rows of
    // the nearest are put in order first, the others only when the search
    // gets to them.
    const auto nearer = [](const std::pair<double, const Candidate*>& a,
                           const std::pair<double, const Candidate*>& b) {
      return a.first < b.first || (a.first == b.first && a.second < b.second);
    };
    const double firstReach = nearest + 64 * t_;
    const auto rest = std::partition(order.begin(), order.end(),
                                     [firstReach](const std::pair<double, const Candidate*>& p) {
                                       return p.first < firstReach;
                                     });
    std::sort(order.begin(), rest, nearer);
    Choice choice;
    choice.cost = std::numeric_limits<double>::infinity();
    for (auto it = order.begin(); it != order.end(); ++it) {
      if (it == rest) std::sort(rest, order.end(), nearer);
      const auto [least, c] = *it;
      if (least >= choice.cost) break;
      consider(request, c, width, height, strict, choice);
    }
    return choice;
  }

  // The lower bound of a candidate's cost, as choose has it.
  double leastCost(const LabelRequest& request, const Candidate& c, int width, int height) const {
    const OutRect box = haloBox(c.x, c.y, width, height, t_);
    return distance(request.anchor, nearestPoint(box, request.anchor)) + (c.beside ? 0 : 8 * t_);
  }

  // choose for the candidates around the anchor, in the very same order of
  // trial without the least cost of every one: their list runs in rows (each
  // beside place alone; then at each height on each side the sixteen
  // columns outward, every second or fourth place of the list), along which
  // the least cost grows (the columns lie ever further out beyond the
  // anchor, at one height); a heap of the rows' next places, nearest first
  // and earlier in the list first among equals, gives them in the order of
  // a sort of the whole list.
  Choice chooseInRows(const LabelRequest& request, const std::vector<Candidate>& candidates,
                      int width, int height, bool strict) {
    std::vector<Row>& rows = rows_;
    rows.clear();
    auto addRow = [&](int first, int last, int stride) {
      rows.push_back(
          Row{leastCost(request, candidates[size_t(first)], width, height), first, last, stride});
    };
    for (int i = 0; i < 8; ++i) addRow(i, i, 1);
    const int columns = kColumns - 1;
    for (int side = 0; side < 2; ++side) addRow(8 + side, 8 + side + 2 * columns, 2);
    for (int k = 1; k <= kRows; ++k)
      for (int offset = 0; offset < 4; ++offset) {
        const int first = 8 + 2 * kColumns + (k - 1) * 4 * kColumns + offset;
        addRow(first, first + 4 * columns, 4);
      }
    // After: the later in the order of trial.
    const auto after = [](const Row& a, const Row& b) {
      return a.least > b.least || (a.least == b.least && a.index > b.index);
    };
    std::make_heap(rows.begin(), rows.end(), after);
    Choice choice;
    choice.cost = std::numeric_limits<double>::infinity();
    while (!rows.empty()) {
      Row row = rows.front();
      if (row.least >= choice.cost) break;
      std::pop_heap(rows.begin(), rows.end(), after);
      rows.pop_back();
      consider(request, &candidates[size_t(row.index)], width, height, strict, choice);
      if (row.index == row.last) continue;
      row.index += row.stride;
      row.least = leastCost(request, candidates[size_t(row.index)], width, height);
      rows.push_back(row);
      std::push_heap(rows.begin(), rows.end(), after);
    }
    return choice;
  }

  // Tries a candidate: looks at its box, and takes it when it is free and
  // costs less than the best so far.
  void consider(const LabelRequest& request, const Candidate* c, int width, int height, bool strict,
                Choice& choice) {
    const OutRect box = haloBox(c->x, c->y, width, height, t_);
    *region_ = unite(*region_, box);
    if (!free(box, strict)) return;
    OutPoint to;
    const double value = cost(request, box, c->beside, to);
    if (strict && !c->beside && !leaderClear(request, to)) return;
    if (value < choice.cost) {
      choice.cost = value;
      choice.candidate = c;
      choice.to = to;
    }
  }

  // Written over the list's next item (its text's room kept).
  void commit(const LabelRequest& request, const Choice& choice, int width, int height) {
    const Candidate* chosen = choice.candidate;
    const OutPoint chosenTo = choice.to;
    MoonLabel& label = slot();
    label.moon = request.moon;
    label.kind = request.kind;
    label.text.text = request.text;
    label.text.x = chosen->x;
    label.text.y = chosen->y;
    label.text.rgb = request.rgb;
    label.text.scale = t_;
    label.text.halo = true;
    label.box = haloBox(chosen->x, chosen->y, width, height, t_);
    label.leader = !chosen->beside;
    if (label.leader) {
      const double dx = chosenTo.x - request.anchor.x, dy = chosenTo.y - request.anchor.y;
      const double length = std::hypot(dx, dy);
      const double start = std::min(length, request.clearance + 1);
      label.leaderFrom =
          OutPoint{request.anchor.x + dx / length * start, request.anchor.y + dy / length * start};
      label.leaderTo = chosenTo;
    } else {
      label.leaderFrom = OutPoint{};
      label.leaderTo = OutPoint{};
    }
    ++count_;
  }

  const LabelSurroundings& s_;
  int t_;
  OutRect* region_ = nullptr;       // of the label being placed
  std::vector<MoonLabel>& placed_;  // the labels so far, in order: the first count_
  size_t count_ = 0;
  std::vector<Candidate>& near_;
  std::vector<Candidate>& far_;
  Order& order_;
  std::vector<Row>& rows_;
};

bool sameRect(const OutRect& a, const OutRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool sameRequest(const LabelRequest& a, const LabelRequest& b) {
  return a.moon == b.moon && a.kind == b.kind && a.text == b.text && a.rgb == b.rgb &&
         a.anchor.x == b.anchor.x && a.anchor.y == b.anchor.y && a.clearance == b.clearance;
}

bool sameRequests(const LabelRequest* a, size_t count, const std::vector<LabelRequest>& b) {
  return std::equal(a, a + count, b.begin(), b.end(), sameRequest);
}

// Whether two lists hold as many rectangles, and where those differ.
bool changesOf(const std::vector<OutRect>& a, const std::vector<OutRect>& b,
               std::vector<size_t>& changes) {
  changes.clear();
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameRect(a[i], b[i])) changes.push_back(i);
  return true;
}

}  // namespace

namespace {

// Whether a rectangle, or a label (its box and its leader), reaches into
// region.
bool reaches(const OutRect& r, const OutRect& region) { return overlaps(r, region); }
bool reaches(const MoonLabel& l, const OutRect& region) {
  if (overlaps(l.box, region)) return true;
  if (!l.leader) return false;
  const double x0 = std::floor(std::min(l.leaderFrom.x, l.leaderTo.x));
  const double y0 = std::floor(std::min(l.leaderFrom.y, l.leaderTo.y));
  const double x1 = std::ceil(std::max(l.leaderFrom.x, l.leaderTo.x));
  const double y1 = std::ceil(std::max(l.leaderFrom.y, l.leaderTo.y));
  return overlaps(OutRect{int(x0), int(y0), int(x1 - x0) + 1, int(y1 - y0) + 1}, region);
}

bool sameShape(const OutRect& a, const OutRect& b) { return sameRect(a, b); }
bool sameShape(const MoonLabel& a, const MoonLabel& b) {
  return sameRect(a.box, b.box) && a.leader == b.leader &&
         (!a.leader || (a.leaderFrom.x == b.leaderFrom.x && a.leaderFrom.y == b.leaderFrom.y &&
                        a.leaderTo.x == b.leaderTo.x && a.leaderTo.y == b.leaderTo.y));
}

// Whether the items of two lists that reach into region are the same, in
// the same order.
template <class Item>
bool sameWithin(const Item* a, size_t na, const Item* b, size_t nb, const OutRect& region);

// sameWithin for two lists of rectangles; asMany: they hold as many, and
// differ only at `changes`, so that they are the same within the region
// when no rectangle there reaches into it (else: not known to be, and the
// label is placed again).
bool sameRectsWithin(const std::vector<OutRect>& a, const std::vector<OutRect>& b, bool asMany,
                     const std::vector<size_t>& changes, const OutRect& region) {
  if (!asMany) return sameWithin(a.data(), a.size(), b.data(), b.size(), region);
  for (size_t i : changes)
    if (reaches(a[i], region) || reaches(b[i], region)) return false;
  return true;
}

template <class Item>
bool sameWithin(const Item* a, size_t na, const Item* b, size_t nb, const OutRect& region) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < na && !reaches(a[i], region)) ++i;
    while (j < nb && !reaches(b[j], region)) ++j;
    if (i == na || j == nb) return i == na && j == nb;
    if (!sameShape(a[i], b[j])) return false;
    ++i;
    ++j;
  }
}

}  // namespace

// A label's place depends only on its request and on what reaches into
// the region its placing looked at (the anchor and every box it tried,
// with two pixels more: each test of a box or of a leader to it concerns
// rectangles, labels and leaders there): when those are the same as last
// time, in the same order, it is placed where it was.
PlacedLabels LabelPlacer::place(const LabelRequest* requests, size_t count,
                                const LabelSurroundings& surroundings, int textScale) {
  const bool blockedAsMany =
      changesOf(surroundings.blocked, surroundings_.blocked, blockedChanges_);
  const bool avoidedAsMany =
      changesOf(surroundings.avoided, surroundings_.avoided, avoidedChanges_);
  if (placed_ && textScale == textScale_ && sameRequests(requests, count, requests_) &&
      sameRect(surroundings.area, surroundings_.area) && blockedAsMany && blockedChanges_.empty() &&
      avoidedAsMany && avoidedChanges_.empty())
    return PlacedLabels{labels_.data(), labelCount_};
  const bool keep =
      placed_ && textScale == textScale_ && sameRect(surroundings.area, surroundings_.area);
  // Each label, once placed, stays in the placer's list in order: the list
  // is the result.
  Placer placer(surroundings, textScale, nextLabels_, near_, far_, order_, rows_);
  nextKept_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    Kept& next = nextKept_[i];
    next.labelsBefore = placer.count();
    if (keep && i < kept_.size() && sameRequest(requests[i], requests_[i])) {
      const Kept& was = kept_[i];
      const OutRect& r = was.region;
      if (sameRectsWithin(surroundings.blocked, surroundings_.blocked, blockedAsMany,
                          blockedChanges_, r) &&
          sameRectsWithin(surroundings.avoided, surroundings_.avoided, avoidedAsMany,
                          avoidedChanges_, r) &&
          sameWithin(placer.labels(), placer.count(), labels_.data(), was.labelsBefore, r)) {
        next.placed = was.placed;
        next.region = was.region;
        if (was.placed) placer.keep(labels_[was.labelsBefore]);
        continue;
      }
    }
    OutRect region;
    next.placed = placer.place(requests[i], region);
    next.region = OutRect{region.x - 2, region.y - 2, region.width + 4, region.height + 4};
  }
  std::swap(labels_, nextLabels_);
  std::swap(kept_, nextKept_);
  labelCount_ = placer.count();
  // The requests kept for the next call: only those that changed copied.
  if (requests_.size() > count) requests_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (i == requests_.size()) {
      requests_.push_back(requests[i]);
    } else if (!sameRequest(requests[i], requests_[i])) {
      requests_[i] = requests[i];
    }
  }
  surroundings_.area = surroundings.area;
  if (!blockedAsMany || !blockedChanges_.empty())
    surroundings_.blocked.assign(surroundings.blocked.begin(), surroundings.blocked.end());
  if (!avoidedAsMany || !avoidedChanges_.empty())
    surroundings_.avoided.assign(surroundings.avoided.begin(), surroundings.avoided.end());
  textScale_ = textScale;
  placed_ = true;
  return PlacedLabels{labels_.data(), labelCount_};
}

std::vector<MoonLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                   const LabelSurroundings& surroundings, int textScale) {
  LabelPlacer placer;
  const PlacedLabels labels = placer.place(requests, surroundings, textScale);
  return std::vector<MoonLabel>(labels.begin(), labels.end());
}

}  // namespace saturnchart
