// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/line_union.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace saturnchart {

namespace {

using Int128 = __int128;

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Y(A) for A from line.first on, one step at a time.
class Stepper {
 public:
  Stepper() = default;
  explicit Stepper(const DigitalLine& line) : d_(line.d), slope_(line.slope), ceil_(line.sB < 0) {
    const int64_t n = line.c + line.slope * line.first;
    q_ = floorDiv(n, d_);
    r_ = n - q_ * d_;  // 0 <= r_ < d_
  }
  int64_t value() const { return ceil_ && r_ != 0 ? q_ + 1 : q_; }
  // |slope| <= d: at most one carry a step.
  void next() {
    r_ += slope_;
    if (r_ >= d_) {
      r_ -= d_;
      ++q_;
    } else if (r_ < 0) {
      r_ += d_;
      --q_;
    }
  }

 private:
  int64_t d_ = 1, slope_ = 0;
  bool ceil_ = false;
  int64_t q_ = 0, r_ = 0;
};

// Y(A) for one A.
int64_t valueAt(const DigitalLine& line, int64_t a) {
  const int64_t n = line.c + line.slope * a;
  const int64_t q = floorDiv(n, line.d);
  return (line.sB < 0 && n - q * line.d != 0) ? q + 1 : q;
}

// (N_p(A) / D_p - N_q(A) / D_q) D_p D_q, exactly.
Int128 scaledDifference(const DigitalLine& p, const DigitalLine& q, int64_t a) {
  const Int128 np = Int128(p.c) + Int128(p.slope) * a;
  const Int128 nq = Int128(q.c) + Int128(q.slope) * a;
  return np * q.d - nq * p.d;
}

}  // namespace

bool digitalLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, DigitalLine& line) {
  for (int64_t v : {x0, y0, x1, y1})
    if (v < -kLineUnionCoordinate || v > kLineUnionCoordinate) return false;
  line.xMajor = magnitude(x1 - x0) >= magnitude(y1 - y0);
  const int64_t a0 = line.xMajor ? x0 : y0, a1 = line.xMajor ? x1 : y1;
  const int64_t b0 = line.xMajor ? y0 : x0, b1 = line.xMajor ? y1 : x1;
  const int64_t dA = magnitude(a1 - a0), dB = magnitude(b1 - b0);
  if (dA == 0) return false;
  line.x0 = x0;
  line.y0 = y0;
  line.x1 = x1;
  line.y1 = y1;
  const int64_t sA = a1 >= a0 ? 1 : -1;
  line.sB = b1 >= b0 ? 1 : -1;
  const int64_t aSize = line.xMajor ? kScreenWidth : kScreenHeight;
  line.first = std::max<int64_t>(std::min(a0, a1), 0);
  line.last = std::min<int64_t>(std::max(a0, a1), aSize - 1);
  line.d = 2 * dA;
  line.slope = line.sB * sA * 2 * dB;
  line.c = 2 * dA * b0 + line.sB * (dA - 1) - line.slope * a0;
  line.n0 = line.c + line.slope * line.first;
  line.n1 = line.c + line.slope * line.last;
  return true;
}

namespace {

// Whether p's N/D is at most q's at both ends of the range (then
// everywhere between).
bool notAbove(const DigitalLine& p, const DigitalLine& q) {
  return Int128(p.n0) * q.d <= Int128(q.n0) * p.d && Int128(p.n1) * q.d <= Int128(q.n1) * p.d;
}

// What adding line to the candidates for the least (greatest) value does:
// nothing when a candidate is never above (below) it, else it drops the
// candidates it is never above (below) and joins them.
struct CandidateChange {
  bool needed = false;
  bool drop[LineUnion::kMaxCandidates] = {};
  int kept = 0;
};
CandidateChange planCandidate(const DigitalLine* set, int size, const DigitalLine& line,
                              bool least) {
  CandidateChange change;
  for (int i = 0; i < size; ++i) {
    if (least ? notAbove(set[i], line) : notAbove(line, set[i])) return change;
    change.drop[i] = least ? notAbove(line, set[i]) : notAbove(set[i], line);
    change.kept += change.drop[i] ? 0 : 1;
  }
  change.needed = true;
  return change;
}
bool fits(const CandidateChange& change) {
  return !change.needed || change.kept < LineUnion::kMaxCandidates;
}
void applyCandidate(DigitalLine* set, int& size, const DigitalLine& line,
                    const CandidateChange& change) {
  if (!change.needed) return;
  int n = 0;
  for (int i = 0; i < size; ++i)
    if (!change.drop[i]) set[n++] = set[i];
  set[n++] = line;
  size = n;
}

}  // namespace

void LineUnion::start(const DigitalLine& line) {
  last_ = low_[0] = high_[0] = line;
  ends_[0] = {line.x0, line.y0, line.x1, line.y1};
  lows_ = highs_ = 1;
  count_ = 1;
}

bool LineUnion::join(const DigitalLine& line) {
  if (count_ == 0 || line.xMajor != last_.xMajor || line.sB != last_.sB ||
      line.first != last_.first || line.last != last_.last)
    return false;
  const Int128 unit = Int128(line.d) * last_.d;  // a difference of 1, scaled
  const Int128 e0 = scaledDifference(line, last_, line.first);
  const Int128 e1 = scaledDifference(line, last_, line.last);
  if (e0 > unit || e0 < -unit || e1 > unit || e1 < -unit) return false;
  const CandidateChange low = planCandidate(low_, lows_, line, true);
  const CandidateChange high = planCandidate(high_, highs_, line, false);
  if (!fits(low) || !fits(high)) return false;
  applyCandidate(low_, lows_, line, low);
  applyCandidate(high_, highs_, line, high);
  last_ = line;
  if (count_ < kFewLines) ends_[count_] = {line.x0, line.y0, line.x1, line.y1};
  ++count_;
  return true;
}

void LineUnion::bounds(int64_t& left, int64_t& top, int64_t& right, int64_t& bottom) const {
  // Each Y is monotonic in A: its extremes are at the ends of the range.
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (int i = 0; i < lows_; ++i)
    lo = std::min({lo, valueAt(low_[i], low_[i].first), valueAt(low_[i], low_[i].last)});
  for (int i = 0; i < highs_; ++i)
    hi = std::max({hi, valueAt(high_[i], high_[i].first), valueAt(high_[i], high_[i].last)});
  const DigitalLine& l = low_[0];
  if (l.xMajor) {
    left = l.first;
    right = l.last;
    top = lo;
    bottom = hi;
  } else {
    top = l.first;
    bottom = l.last;
    left = lo;
    right = hi;
  }
}

namespace {

Int128 floorDiv128(Int128 a, Int128 b) {  // b > 0
  Int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// Pieces of the least (greatest) N/D over the lines at whole A from first
// to last: piece i holds lines[at[i]] from start[i] to start[i + 1] - 1.
// Returns the number of pieces.
int envelope(const DigitalLine* lines, int n, bool least, int64_t first, int64_t last, int* at,
             int64_t* start) {
  const int64_t sign = least ? 1 : -1;         // the greatest is the least of -N/D
  auto below = [&](int i, int j, int64_t a) {  // line i's value under line j's at a
    const Int128 ni = sign * (Int128(lines[i].c) + Int128(lines[i].slope) * a);
    const Int128 nj = sign * (Int128(lines[j].c) + Int128(lines[j].slope) * a);
    return ni * lines[j].d < nj * lines[i].d;
  };
  int pieces = 0;
  int64_t a = first;
  for (;;) {
    int cur = 0;
    for (int k = 1; k < n; ++k)
      if (below(k, cur, a)) cur = k;
    at[pieces] = cur;
    start[pieces] = a;
    ++pieces;
    // The first A after a at which another line is under cur.
    int64_t next = last + 1;
    const DigitalLine& c = lines[cur];
    for (int k = 0; k < n; ++k) {
      const DigitalLine& l = lines[k];
      // value_k - value_cur, scaled by d_k d_cur: sign * (h + g A) with
      const Int128 g = Int128(l.slope) * c.d - Int128(c.slope) * l.d;
      const Int128 h = Int128(l.c) * c.d - Int128(c.c) * l.d;
      // under where sign (h + g A) < 0, which grows from a on only when sign g < 0
      const Int128 sg = sign * g, sh = sign * h;
      if (!(sg < 0)) continue;
      // sh + sg A < 0  <=>  A > sh / -sg
      const Int128 from = floorDiv128(sh, -sg) + 1;
      if (from > a && from < next) next = static_cast<int64_t>(from);
    }
    if (next > last) return pieces;
    a = next;
  }
}

}  // namespace

bool LineUnion::paint(Screen& screen, uint8_t colour) {
  if (count_ == 0) return false;
  count_ = 0;
  uint8_t* pixels = screen.pixels.data();
  const DigitalLine& l = low_[0];
  const int64_t bSize = l.xMajor ? kScreenHeight : kScreenWidth;
  // Each line is under another on one side of a point at most, so each
  // envelope has at most as many pieces as lines.
  int lowAt[kMaxCandidates + 1], highAt[kMaxCandidates + 1];
  int64_t lowStart[kMaxCandidates + 2], highStart[kMaxCandidates + 2];
  const int lowPieces = envelope(low_, lows_, true, l.first, l.last, lowAt, lowStart);
  const int highPieces = envelope(high_, highs_, false, l.first, l.last, highAt, highStart);
  lowStart[lowPieces] = highStart[highPieces] = l.last + 1;
  bool wrote = false;
  int lp = 0, hp = 0;
  Stepper low, high;
  for (int64_t a = l.first; a <= l.last; ++a) {
    if (a == lowStart[lp]) {
      DigitalLine piece = low_[lowAt[lp]];
      piece.first = a;
      low = Stepper(piece);
      ++lp;
    }
    if (a == highStart[hp]) {
      DigitalLine piece = high_[highAt[hp]];
      piece.first = a;
      high = Stepper(piece);
      ++hp;
    }
    const int64_t u = low.value(), v = high.value();
    low.next();
    high.next();
    const int64_t lo = std::max<int64_t>(u, 0);
    const int64_t hi = std::min<int64_t>(v, bSize - 1);
    if (lo > hi) continue;
    wrote = true;
    if (l.xMajor) {
      uint8_t* at = pixels + lo * kScreenWidth + a;
      for (int64_t b = lo; b <= hi; ++b, at += kScreenWidth) *at = colour;
    } else {
      std::fill(pixels + a * kScreenWidth + lo, pixels + a * kScreenWidth + hi + 1, colour);
    }
  }
  return wrote;
}

}  // namespace saturnchart
