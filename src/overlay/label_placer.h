// SPDX-License-Identifier: GPL-3.0-or-later
// Labels that never overlap: each one beside its marker where there is
// room, else stacked away from it with a leader line. Output pixels.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "overlay/overlay_pieces.h"

namespace saturnchart {

struct LabelRequest {
  int moon = 0;
  LabelKind kind = LabelKind::Moon;
  std::string text;
  uint32_t rgb = 0;
  OutPoint anchor;       // the marker's centre, or the middle of an edge arrow
  double clearance = 0;  // what the anchor's ring or arrow takes around it, output pixels
};

struct LabelSurroundings {
  OutRect area;                  // every label stays inside
  std::vector<OutRect> blocked;  // never covered: rings, arrows, compass, fixed texts
  std::vector<OutRect> avoided;  // covered only when nothing better is free: Saturn's figure
};

// Places the labels in the order given; each placed label blocks the ones
// after it. A label for which no place is free is left out. textScale: the
// font's pixel size, output pixels.
std::vector<MoonLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                   const LabelSurroundings& surroundings, int textScale);

// Labels in order, as a placer keeps them (its list keeps its room).
struct PlacedLabels {
  const MoonLabel* first = nullptr;
  size_t count = 0;
  const MoonLabel* begin() const { return first; }
  const MoonLabel* end() const { return first + count; }
  size_t size() const { return count; }
};

// placeLabels for a front end that lays out frame after frame: it keeps the
// last requests and their labels, and places again only when the requests,
// the surroundings or the scale differ (most frames move no marker by a
// pixel), and then only the labels whose request, or what lies around the
// places they tried, changed; it compares the requests in place and copies
// only those that changed, and its lists (labels, texts, candidates) keep
// their room between frames, so that placing allocates nothing once they
// have grown.
class LabelPlacer {
 public:
  PlacedLabels place(const LabelRequest* requests, size_t count,
                     const LabelSurroundings& surroundings, int textScale);
  PlacedLabels place(const std::vector<LabelRequest>& requests,
                     const LabelSurroundings& surroundings, int textScale) {
    return place(requests.data(), requests.size(), surroundings, textScale);
  }

  struct Candidate {
    int x = 0, y = 0;    // the text's top-left corner
    bool beside = true;  // next to the anchor, no leader
  };
  // A row of the candidates near an anchor, as far as its trial has come:
  // the next one's least cost and place in the list, the row's last place
  // and the step between its places.
  struct Row {
    double least = 0;
    int index = 0, last = 0, stride = 1;
  };

 private:
  // Per request of the last call: whether it was placed, the region its
  // placing looked at, and how many labels stood before it.
  struct Kept {
    bool placed = false;
    OutRect region;
    size_t labelsBefore = 0;
  };
  bool placed_ = false;  // the last call's inputs and labels are kept
  std::vector<LabelRequest> requests_;
  LabelSurroundings surroundings_;
  int textScale_ = 0;
  // The labels: the first labelCount_ of labels_ (the others keep their
  // room), and those being placed.
  std::vector<MoonLabel> labels_, nextLabels_;
  size_t labelCount_ = 0;
  std::vector<Kept> kept_;
  std::vector<Kept> nextKept_;
  // Where the blocked and the avoided rectangles differ from the last
  // call's (when as many).
  std::vector<size_t> blockedChanges_, avoidedChanges_;
  // Working lists: the candidates near and far, their order of trial.
  std::vector<Candidate> near_, far_;
  std::vector<std::pair<double, const Candidate*>> order_;
  std::vector<Row> rows_;
};

}  // namespace saturnchart
