// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_session.h"

#include "command_line/command_start.h"

namespace saturnchart {

// Any source other than Utc is read as a Julian day.
StartInstant commandLineStart(const CommandLine& cl) {
  if (cl.instant == InstantSource::Utc)
    return calendarStartInstant(cl.utc.month, cl.utc.day, cl.utc.year, utcPackedTime(cl.utc));
  return julianDayStartInstant(commandLineJulianDay(cl));
}

std::unique_ptr<ChartSession> openChartSession(const CommandLine& cl, bool unpaced,
                                               const SettingsPlace& settings) {
  EyepieceList eyepieces;
  loadSettingsFiles(eyepieces, settings);
  return openChartSessionWith(cl, eyepieces, unpaced);
}

std::unique_ptr<ChartSession> openChartSessionWith(const CommandLine& cl,
                                                   const EyepieceList& eyepieces, bool unpaced) {
  // The core keeps a reference to the state beside it, so the session must stay at one address:
  // callers get the pointer, not a copy.
  auto session = std::make_unique<ChartSession>();
  ProgramState& state = session->state;
  initProgramState(state, session->platform);
  state.model = cl.model;
  state.view.mirror = cl.mirror;
  state.siteGiven = cl.siteGiven;
  state.site = cl.site;
  state.zoneGiven = cl.zoneGiven;
  state.zone = cl.zone;
  if (unpaced && !cl.oneThread && cl.model == ModelChoice::Spec)
    session->lookahead = startMoonLookahead();
  // Borrowed, since the session owns the worker; null when none was started, as with fewer than
  // two processors.
  state.lookahead = session->lookahead.get();
  state.eyepieces = eyepieces;
  // The start comes last, once model, site and eyepieces are set. If startAt throws, the session
  // is destroyed and its look-ahead deleter joins the worker.
  if (cl.startDirectly) {
    session->core.startAt(commandLineStart(cl), cl.stepSeconds, cl.southUp);
  } else {
    session->core.startWithDialogue();
  }
  return session;
}

}  // namespace saturnchart
