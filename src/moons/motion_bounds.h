// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a moon can move on the chart, and so how soon it can reach a
// place: the bound that lets a search over time skip stretches in which
// nothing can happen.
//
// For searches (the event table, and any search of the same kind: greatest
// elongations, conjunctions, close pairs). A search that samples a quantity
// on a grid of instants may pass over every grid instant before
// t + secondsToMove(k, d) when moon k (or its shadow) stands at least d arc
// seconds at unit distance from where anything could change at t: neither
// its Earth-view offsets (equatorOffset, poleOffset) nor its Sun-view
// offsets (sunX, sunY) move by d in less time, in either model, over the
// years the chart covers. For two moons, the distance between them changes
// at most by the sum of their two speeds. Keep the grid's own instants (and
// probe the last one passed over) so that what the search finds stays
// exactly what the full grid finds.
#pragma once

namespace saturnchart {

// The most moon k (0 Mimas .. 8 Phoebe) moves on the chart: arc seconds at
// unit distance per second, in the Earth view and in the Sun view alike.
// Its greatest orbital speed (at pericentre, with the eccentricity and
// perturbations the models give it, and an allowance) plus the turning of
// the view (the directions of the Earth and the Sun seen from Saturn) at
// its greatest distance from Saturn.
double moonSpeedBound(int k);

// The seconds before moon k can have moved distance (arc seconds at unit
// distance; 0 or less gives 0).
double secondsToMove(int k, double distance);

// A lower bound on the distance, arc seconds at unit distance, from a point
// to the outline of an ellipse centred on the origin, given the point's
// outline measure sqrt((x / a)^2 + (y / b)^2) - 1 (negative inside) and the
// smaller semi-axis b: |measure| b, less a safety margin (0.5 arc seconds:
// the accurate model's shadow is cast from the moon at Saturn's instant,
// its Sun-view offsets at the moon's, up to a light time apart, and its
// outline is the globe's seen from a finite distance). Never negative.
double distanceToOutlineAtLeast(double measure, double smallerSemiAxis);

}  // namespace saturnchart
