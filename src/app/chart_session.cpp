/*
 * Builds a chart session from a parsed command line: program state first, then the options, the
 * optional moon lookahead and the settings files, and last the start itself, direct or through the
 * dialogue.
 */
#include "app/chart_session.h"

#include "app/ephemeris_table.h"

namespace saturnchart {

StartInstant commandLineStart(const CommandLine& cl) {
  if (cl.instant == InstantSource::Utc)
    return calendarStartInstant(cl.utc.month, cl.utc.day, cl.utc.year, utcPackedTime(cl.utc));
  return julianDayStartInstant(commandLineJulianDay(cl));
}

std::unique_ptr<ChartSession> openChartSession(const CommandLine& cl, bool unpaced,
                                               const SettingsPlace& settings) {
  auto session = std::make_unique<ChartSession>();
  ProgramState& state = session->state;
  initProgramState(state, session->platform);
  state.model = cl.model;
  state.view.mirror = cl.mirror;
  state.siteGiven = cl.siteGiven;
  state.site = cl.site;
  if (unpaced && !cl.oneThread && cl.model == ModelChoice::Spec)
    session->lookahead = startMoonLookahead();
  // The session keeps the lookahead and the state only borrows it; the pointer is null when none
  // was started.
  state.lookahead = session->lookahead.get();
  loadSettingsFiles(state.eyepieces, settings);
  if (cl.startDirectly) {
    session->core.startAt(commandLineStart(cl), cl.stepSeconds, cl.southUp);
  } else {
    session->core.startWithDialogue();
  }
  return session;
}

}  // namespace saturnchart
