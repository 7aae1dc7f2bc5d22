// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a hostile user meets it: bad arguments, outputs that fail
// or are cut off, settings files that are not files, absurd values. Each
// case runs the program (by a bash script, $SC) in a fresh folder holding
// the fixture settings files, and states the exit status, the first words
// of standard error and what must be left on disk. No case may leave a
// temporary file (".saturnchart-*") behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace saturnchart {

namespace {

namespace fs = std::filesystem;

struct HostileCase {
  const char* setup;    // bash run in the folder first, "" for none
  const char* run;      // bash; $SC is the program
  int status;           // exit status; 128 + N when ended by signal N
  const char* message;  // standard error begins with it ("" : stays empty)
  // What the folder then holds: "NAME==TEXT" exactly, "NAME^=TEXT" begins
  // with, "NAME~=TEXT" contains, "NAME!~TEXT" does not contain, "NAME$"
  // ends on a whole line, "!NAME" absent.
  std::vector<std::string> onDisk;
  bool needsNonRoot = false;  // root reads any file
  bool needsRoot = false;     // to give files to other owners and run as another user
};

const HostileCase kCases[] = {
    // The command line.
    {"", "$SC --bogus", 2, "saturnchart: unknown argument '--bogus'\nusage:", {}},
    // After the usage the message comes again: the last line a terminal shows.
    {"",
     "$SC --events --days 0 2>e.txt; s=$?; tail -n 1 e.txt >last.txt; exit $s",
     2,
     "",
     {"last.txt==saturnchart: --days needs a number of days above 0 and at most 3660\n"}},
    {"", "$SC $'--\\x1b[2J'", 2, "saturnchart: unknown argument '--\\x1B[2J'", {}},
    {"",
     "$SC --headless --at 0:Z",
     2,
     "saturnchart: --at needs N:KEYS, N a whole step number 1 or more, got '0:Z'",
     {}},
    {"",
     "$SC --headless --at 5",
     2,
     "saturnchart: --at needs N:KEYS, N a whole step number 1 or more, got '5'",
     {}},
    {"",
     "$SC --ephemeris --utc 2023-02-29T00:00",
     2,
     "saturnchart: --utc: 2023-02-29 does not exist: February 2023 has 28 days",
     {}},
    {"",
     "$SC --ephemeris --utc 2024-04-31T00:00",
     2,
     "saturnchart: --utc: 2024-04-31 does not exist: April has 30 days",
     {}},
    {"",
     "$SC --ephemeris --utc 1582-10-10T00:00",
     2,
     "saturnchart: --utc: 1582-10-10 does not exist: the calendar goes from 1582-10-04",
     {}},
    {"",
     "$SC --ephemeris --utc 2024-06-30T23:59:60",
     2,
     "saturnchart: --utc: no leap second ends 2024-06-30",
     {}},
    {"", "$SC --ephemeris --utc 2016-12-31T23:59:60 > t.csv", 0, "", {"t.csv^=jd,moon,", "t.csv$"}},
    {"",
     "$SC --rate 1e10",
     2,
     "saturnchart: --rate needs a number of steps per second from 0 to 1000000000",
     {}},
    {"",
     "$SC --headless --steps 1000000000000001",
     2,
     "saturnchart: --steps needs a whole number from 1 to 1000000000000000",
     {}},
    {"",
     "$SC --headless --png - --screen-text -",
     2,
     "saturnchart: --png - and --screen-text - cannot both go to standard output",
     {}},
    {"", "$SC --utc", 2, "saturnchart: --utc needs YYYY-MM-DDTHH:MM[:SS]\n", {}},
    // One value per option and one file per output; keys after the last
    // step, limits that would not act, a rate that would never step, a
    // local zone the database does not have: refused, nothing written.
    {"",
     "$SC --headless --png a.png --png b.png",
     2,
     "saturnchart: --png is given twice; give it once\n",
     {"!a.png", "!b.png"}},
    {"",
     "$SC --events --jd 2460000 --days 2 --days 3",
     2,
     "saturnchart: --days is given twice",
     {}},
    {"",
     "$SC --track --png t.png --model spec --model tass",
     2,
     "saturnchart: --model is given twice",
     {}},
    {"printf OLD > a.png; ln -s a.png l.png",
     "$SC --headless --jd 2460000.5 --steps 3 --png a.png --overlay-png l.png",
     2,
     "saturnchart: --png and --overlay-png name one file: 'a.png' and 'l.png'; the second would "
     "replace the first\n",
     {"a.png==OLD"}},
    {"printf OLD > a.txt; ln a.txt b.txt",
     "$SC --headless --jd 2460000.5 --steps 3 --png b.txt --screen-text a.txt",
     2,
     "saturnchart: --png and --screen-text name one file: 'b.txt' and 'a.txt'",
     {"a.txt==OLD", "b.txt==OLD"}},
    {"",
     "$SC --headless --jd 2460000.5 --steps 10 --at 11:Z --png s.png",
     2,
     "saturnchart: --at 11:... comes after the last step (--steps 10); its keys would never be "
     "typed\n",
     {"!s.png"}},
    {"",
     "$SC --events --jd 2460000 --site 38.7,-9.1 --min-alt 20",
     2,
     "saturnchart: --min-alt needs --visible (without it every event is listed)\n",
     {}},
    {"",
     "$SC --rate 1e-300",
     2,
     "saturnchart: --rate needs a number of steps per second from 0 to 1000000000 (0: unpaced; "
     "else at least 0.0000115741, one step a day), got '1e-300'\n",
     {}},
    {"",
     "TZ=Europe/Lisboa $SC --events --jd 2460000 --days 2 --tz local > t.csv",
     2,
     "saturnchart: --tz: local: TZ names no zone 'Europe/Lisboa' in the system's zone database",
     {"t.csv=="}},
    {"",
     "TZ=garbage $SC --track --jd 2460000 --days 2 --tz local --png t.png",
     2,
     "saturnchart: --tz: local: TZ names no zone 'garbage'",
     {"!t.png"}},
    // --count without --step: instants 60 s apart, as the chart's steps.
    {"",
     "$SC --ephemeris --jd 2460000 --count 3 | cut -d, -f1 | uniq > t.csv",
     0,
     "",
     {"t.csv==jd\n2460000\n2460000.0006944444\n2460000.0013888888\n"}},
    {"",
     "$SC --headless --settings EYEPIECE.TXT --type q",
     1,
     "saturnchart: the settings folder EYEPIECE.TXT is a file, not a folder\n",
     {}},

    // Outputs that fail: one line naming the output and the reason, status
    // 1, the table stopped, nothing half written.
    {"",
     "$SC --ephemeris --jd 2460000 --count 10000000 > /dev/full",
     1,
     "saturnchart: cannot write standard output: No space left on device\n",
     {}},
    {"",
     "$SC --ephemeris --jd 2460000 >&-",
     1,
     "saturnchart: cannot write standard output: Bad file descriptor\n",
     {}},
    {"",
     "ulimit -f 100; trap '' XFSZ; $SC --ephemeris --jd 2460000 --count 100000 > t.csv",
     1,
     "saturnchart: cannot write standard output: File too large\n",
     {"t.csv^=jd,moon,", "t.csv$"}},
    {"",
     "$SC --events --jd 2460000 --days 5 > /dev/full",
     1,
     "saturnchart: cannot write standard output: No space left on device\n",
     {}},
    {"",
     "$SC --help > /dev/full",
     1,
     "saturnchart: cannot write standard output: No space left on device\n",
     {}},
    // A closed pipe ends the table quietly: by SIGPIPE, or with status 1
    // when SIGPIPE is ignored.
    {"",
     "$SC --ephemeris --jd 2460000 --count 10000000 | head -c 1 > /dev/null; "
     "exit ${PIPESTATUS[0]}",
     141,
     "",
     {}},
    {"",
     "trap '' PIPE; $SC --ephemeris --jd 2460000 --count 10000000 | head -c 1 > /dev/null; "
     "exit ${PIPESTATUS[0]}",
     1,
     "",
     {}},
    // Files are written whole or not at all.
    {"",
     "$SC --track --jd 2460000 --days 1 --png nofolder/x.png",
     1,
     "saturnchart: cannot write nofolder/x.png: No such file or directory\n",
     {"!nofolder"}},
    {"printf OLD > x.png",
     "(ulimit -f 0; trap '' XFSZ; exec $SC --track --jd 2460000 --days 1 --png x.png) 2>&1 | "
     "cat >&2; exit ${PIPESTATUS[0]}",
     1,
     "saturnchart: cannot write x.png: File too large\n",
     {"x.png==OLD"}},
    {"printf OLD > x.png",
     "$SC --track --jd 2460000 --days 1 --png x.png",
     0,
     "",
     {"x.png^=\x89PNG\r\n"}},
    {"mkdir x.png",
     "$SC --track --jd 2460000 --days 1 --png x.png",
     1,
     "saturnchart: cannot write x.png: Is a directory\n",
     {}},
    {"printf OLD > s.txt",
     "(ulimit -f 0; trap '' XFSZ; exec $SC --headless --jd 2460000.5 --steps 3 --screen-text "
     "s.txt) "
     "2>&1 | cat >&2; exit ${PIPESTATUS[0]}",
     1,
     "saturnchart: cannot write s.txt: File too large\n",
     {"s.txt==OLD"}},
    {"",
     "$SC --headless --jd 2460000.5 --steps 3 --png s.png --screen-text s.txt",
     0,
     "",
     {"s.png^=\x89PNG", "s.txt^=\n 2 / 25 / 2023   UT:  0.02", "s.txt$"}},
    {"",
     "$SC --headless --jd 2460000.5 --steps 3 --png - > out.png",
     0,
     "",
     {"out.png^=\x89PNG\r\n"}},
    {"", "$SC --track --jd 2460000 --days 1 --png - > out.png", 0, "", {"out.png^=\x89PNG\r\n"}},
    // A run without --steps says on a terminal how it ends (it seemed to
    // hang), and Ctrl-C there writes the outputs.
    {"",
     "script -qec \"timeout --preserve-status -s INT 2 $SC --headless --jd 2460000.5 --png a.png\" "
     "/dev/null > pty.txt",
     130,
     "",
     {"pty.txt~=\rno --steps: Ctrl-C ends the run and writes the outputs; at 20",
      "a.png^=\x89PNG"}},
    // A PNG is not poured onto a terminal (script gives the program one).
    {"",
     "script -qec \"$SC --track --jd 2460000 --days 1 --png - 2>e.txt\" /dev/null > pty.txt",
     2,
     "",
     {"e.txt==saturnchart: --png -: a PNG is not written to a terminal; name a file, or send it "
      "into a pipe (--png - | display)\n",
      "pty.txt!~PNG"}},
    {"",
     "script -qec \"$SC --headless --jd 2460000.5 --steps 3 --overlay-png - 2>e.txt\" /dev/null "
     "> pty.txt",
     2,
     "",
     {"e.txt^=saturnchart: --overlay-png -: a PNG is not written to a terminal", "pty.txt!~PNG"}},
    {"printf OLD > o.png",
     "(ulimit -f 1; trap '' XFSZ; exec $SC --headless --jd 2460000.5 --steps 3 --overlay-png "
     "o.png) "
     "2>&1 | cat >&2; exit ${PIPESTATUS[0]}",
     1,
     "saturnchart: cannot write o.png: File too large\n",
     {"o.png==OLD"}},
    {"",
     "$SC --headless --png - --overlay-png -",
     2,
     "saturnchart: --png - and --overlay-png - cannot both go to standard output",
     {}},
    // SIGTERM and SIGINT end a table after the current line (a background job
    // of bash starts with SIGINT ignored: env gives it back its default).
    {"",
     "$SC --ephemeris --jd 2460000 --count 10000000 > t.csv & p=$!; "
     "while [ ! -s t.csv ]; do sleep 0.01; done; kill -TERM $p; wait $p",
     143,
     "",
     {"t.csv^=jd,moon,", "t.csv$"}},
    {"",
     "env --default-signal=INT $SC --ephemeris --jd 2460000 --count 10000000 > t.csv & p=$!; "
     "while [ ! -s t.csv ]; do sleep 0.01; done; kill -INT $p; wait $p",
     130,
     "",
     {"t.csv^=jd,moon,", "t.csv$"}},
    // SIGINT or SIGTERM in a long headless run: the outputs at the step
    // reached, then the signal's status.
    {"",
     "env --default-signal=INT $SC --headless --jd 2460000.5 --steps 1000000000000 --png s.png "
     "--screen-text s.txt --overlay-png o.png & p=$!; sleep 1; kill -INT $p; wait $p",
     130,
     "",
     {"s.png^=\x89PNG", "o.png^=\x89PNG", "s.txt^=\n ", "s.txt$"}},
    {"printf OLD > s.txt",
     "$SC --headless --jd 2460000.5 --steps 1000000000000 --screen-text s.txt & p=$!; sleep 1; "
     "kill -TERM $p; wait $p",
     143,
     "",
     {"s.txt^=\n ", "s.txt~=NORTH IS UP"}},
    // Every signal that ends the program by default ends a table on a whole
    // line: SIGHUP (a closed terminal or ssh session), SIGQUIT, SIGUSR1,
    // SIGUSR2 (SIGQUIT given back its default as SIGINT above; bash's word
    // on how the job ended is kept out of the message).
    {"",
     "$SC --ephemeris --jd 2460000 --count 10000000 > t.csv & p=$!; "
     "while [ ! -s t.csv ]; do sleep 0.01; done; kill -HUP $p; { wait $p; } 2>/dev/null",
     129,
     "",
     {"t.csv^=jd,moon,", "t.csv$"}},
    {"",
     "ulimit -c 0; env --default-signal=QUIT $SC --ephemeris --jd 2460000 --count 10000000 > "
     "t.csv & p=$!; while [ ! -s t.csv ]; do sleep 0.01; done; kill -QUIT $p; { wait $p; } "
     "2>/dev/null",
     131,
     "",
     {"t.csv^=jd,moon,", "t.csv$"}},
    {"",
     "$SC --ephemeris --jd 2460000 --count 10000000 > t.csv & p=$!; "
     "while [ ! -s t.csv ]; do sleep 0.01; done; kill -USR1 $p; { wait $p; } 2>/dev/null",
     138,
     "",
     {"t.csv^=jd,moon,", "t.csv$"}},
    {"",
     "$SC --events --jd 2460000 --days 3660 > t.csv & p=$!; "
     "while [ ! -s t.csv ]; do sleep 0.01; done; kill -USR2 $p; { wait $p; } 2>/dev/null",
     140,
     "",
     {"t.csv^=start_utc,", "t.csv$"}},
    // A table appended to a file (>>) cuts back only to the file's size when
    // the table began: a first write that fails leaves the file as it was.
    {"seq 1 100000 > log.csv",
     "(ulimit -f 500; trap '' XFSZ; exec $SC --ephemeris --jd 2460000) >> log.csv; s=$?; "
     "wc -c < log.csv > size.txt; exit $s",
     1,
     "saturnchart: cannot write standard output: File too large\n",
     {"log.csv^=1\n2\n3\n", "size.txt==588895\n"}},
    {"printf 'old line\n' > log.csv",
     "(ulimit -f 100; trap '' XFSZ; exec $SC --ephemeris --jd 2460000 --count 100000) >> log.csv",
     1,
     "saturnchart: cannot write standard output: File too large\n",
     {"log.csv^=old line\njd,moon,", "log.csv$"}},
    // Ctrl-C and SIGTERM end a program blocked in write() or open(): a reader
    // that stopped (within a second: the write waits at most half of one),
    // a pipe nobody opens.
    {"mkfifo f",
     "sleep 30 < f & r=$!; $SC --ephemeris --jd 2460000 --count 10000000 > f & p=$!; sleep 0.5; "
     "t0=$(date +%s%N); kill -TERM $p; wait $p; s=$?; t1=$(date +%s%N); kill $r; "
     "[ $(( (t1 - t0) / 1000000 )) -lt 1500 ] || exit 99; exit $s",
     143,
     "",
     {}},
    {"mkfifo f",
     "sleep 30 < f & r=$!; env --default-signal=INT $SC --events --jd 2460000 --days 3660 > f & "
     "p=$!; sleep 0.5; kill -INT $p; wait $p; s=$?; kill $r; exit $s",
     130,
     "",
     {}},
    {"mkfifo f",
     "$SC --track --jd 2460000 --days 1 --png f & p=$!; sleep 0.3; kill -TERM $p; wait $p",
     143,
     "",
     {}},
    {"mkfifo f",
     "$SC --headless --jd 2460000.5 --steps 3 --screen-text f & p=$!; sleep 0.3; kill -HUP $p; "
     "{ wait $p; } 2>/dev/null",
     129,
     "",
     {}},
    // A file replaced keeps its owner, group and mode: by a rename where the
    // writer can give them (root), else written in place (a member of the
    // file's group), the room reserved first so that a failure keeps it.
    {"printf OLD > x.png; chown nobody x.png; chmod 640 x.png",
     "$SC --track --jd 2460000 --days 1 --png x.png && stat -c %U:%a x.png > owner.txt",
     0,
     "",
     {"x.png^=\x89PNG", "owner.txt==nobody:640\n"},
     false,
     true},
    {"chmod 755 .; mkdir -m 1777 shared; printf OLD > shared/s.png; chgrp users shared/s.png; "
     "chmod 660 shared/s.png",
     "setpriv --reuid=nobody --regid=nogroup --groups=users $SC --track --jd 2460000 --days 1 "
     "--png shared/s.png && stat -c %U:%G:%a shared/s.png > owner.txt; ls -A shared > left.txt",
     0,
     "",
     {"shared/s.png^=\x89PNG", "owner.txt==root:users:660\n", "left.txt==s.png\n"},
     false,
     true},
    // A folder the writer may not add to: written in place.
    {"chmod 755 .; mkdir -m 755 locked; printf OLD > locked/s.png; chown nobody locked/s.png; "
     "chmod 640 locked/s.png",
     "setpriv --reuid=nobody --regid=nogroup --clear-groups $SC --track --jd 2460000 --days 1 "
     "--png locked/s.png && stat -c %U:%a locked/s.png > owner.txt; ls -A locked > left.txt",
     0,
     "",
     {"locked/s.png^=\x89PNG", "owner.txt==nobody:640\n", "left.txt==s.png\n"},
     false,
     true},
    {"chmod 755 .; mkdir -m 1777 shared; printf OLD > shared/s.png; chgrp users shared/s.png; "
     "chmod 660 shared/s.png",
     "(ulimit -f 1; trap '' XFSZ; exec setpriv --reuid=nobody --regid=nogroup --groups=users $SC "
     "--track --jd 2460000 --days 1 --png shared/s.png) 2>&1 | cat >&2; s=${PIPESTATUS[0]}; "
     "stat -c %U:%G:%a shared/s.png > owner.txt; exit $s",
     1,
     "saturnchart: cannot write shared/s.png: File too large\n",
     {"shared/s.png==OLD", "owner.txt==root:users:660\n"},
     false,
     true},

    // Settings files that are not files, or too large, or unreadable: named
    // at once, without waiting on a pipe.
    // The window's settings are read before it opens: the message, no window.
    {"rm EYEPIECE.TXT",
     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $SC --now",
     1,
     "saturnchart: File not found: EYEPIECE.TXT",
     {}},
    {"rm EYEPIECE.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: File not found: EYEPIECE.TXT",
     {}},
    {": > EYEPIECE.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: Input past end of file: EYEPIECE.TXT: entry 1 (number of eyepieces) is "
     "missing\n",
     {}},
    {"rm EYEPIECE.TXT; mkdir EYEPIECE.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: Is a folder, not a file: EYEPIECE.TXT\n",
     {}},
    {"rm EYEPIECE.TXT; mkfifo EYEPIECE.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: Is a named pipe, not a file: EYEPIECE.TXT\n",
     {}},
    {"rm OBJFL.TXT; ln -s /dev/zero OBJFL.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: Is a device, not a file: OBJFL.TXT\n",
     {}},
    {"rm EYEPIECE.TXT; ln -s EYEPIECE.TXT EYEPIECE.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: Too many levels of symbolic links: EYEPIECE.TXT\n",
     {}},
    {"head -c 2000000 /dev/zero | tr '\\0' 1 > EYEPIECE.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: File too large (more than 1 MiB): EYEPIECE.TXT\n",
     {}},
    {"chmod 000 EYEPIECE.TXT",
     "$SC --headless --type q",
     1,
     "saturnchart: Permission denied: EYEPIECE.TXT\n",
     {},
     true},

    // Text on the screen: cut to its room, control characters as "?",
    // absurd values refused in the side column.
    {"printf '1\\n\"An eyepiece label far longer than the side column\",50,25\\n' > EYEPIECE.TXT",
     "$SC --headless --jd 2460000.5 --steps 9 --at 3:EA --screen-text s.txt",
     0,
     "",
     {"s.txt~=\nAn eyepiece label far\nPower:   81\nFOV: 2215 Arc Sec\n", "s.txt!~longer"}},
    {"printf '1\\nCtrl\\001\\033[31m,50,25\\n' > EYEPIECE.TXT",
     "$SC --headless --jd 2460000.5 --steps 9 --at 3:E --screen-text s.txt",
     0,
     "saturnchart: headless script ended while waiting for a key",
     {"s.txt~=\n<A> Ctrl??[31m\n", "s.txt!~\x1b"}},
    {"printf '1\\nTiny,50,1e-300\\n' > EYEPIECE.TXT",
     "$SC --headless --jd 2460000.5 --steps 9 --at 3:EA\\\\e --screen-text s.txt",
     0,
     "",
     {"s.txt!~Power:"}},
    {"printf '1\\nTiny,50,1e-300\\n' > EYEPIECE.TXT",
     "$SC --headless --jd 2460000.5 --steps 9 --at 3:EA --screen-text s.txt",
     0,
     "saturnchart: headless script ended while waiting for a key",
     {"s.txt~=\nEyepiece A cannot be\nused: its focal length\nis below 1e-6 mm.\n"}},
    {"printf '1\\nWide,2e6,25\\n' > EYEPIECE.TXT",
     "$SC --headless --jd 2460000.5 --steps 9 --at 3:EA --screen-text s.txt",
     0,
     "saturnchart: headless script ended while waiting for a key",
     {"s.txt~=\nused: its field\nis above 1e6 degrees.\n"}},
    {"printf '1e-300\\n' > OBJFL.TXT",
     "$SC --headless --jd 2460000.5 --steps 9 --at 3:EA --screen-text s.txt",
     0,
     "saturnchart: headless script ended while waiting for a key",
     {"s.txt~=\nused: telescope focal\nlength below 1e-6 mm.\n"}},
    // A telescope focal length out of range is replaced, and said.
    {"printf '0\\n' > OBJFL.TXT",
     "$SC --headless --jd 2460000.5 --steps 3",
     0,
     "saturnchart: OBJFL.TXT: a telescope focal length of 0 inches is not above 0; 2032 mm (80 "
     "inches) is used instead\n",
     {}},
    {"printf '500\\n' > OBJFL.TXT",
     "$SC --headless --jd 2460000.5 --steps 3",
     0,
     "saturnchart: OBJFL.TXT: a telescope focal length of 500 inches (12700 mm) is above 10000 mm; "
     "10000 mm is used instead\n",
     {}},
    // 45 presses of M: a grid size too wide for the status line.
    {"",
     "$SC --headless --jd 2460000.5 --steps 60 --at 3:$(printf 'M%.0s' $(seq 45)) "
     "--screen-text s.txt",
     0,
     "",
     {"s.txt~=GRID SIZE: %****************"}},
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first failing check of onDisk, or "".
std::string checkDisk(const fs::path& folder, const std::string& check) {
  auto has = [&](const std::string& name) { return fs::exists(fs::symlink_status(folder / name)); };
  if (check[0] == '!') return has(check.substr(1)) ? check + ": it is there" : "";
  for (const char* op : {"==", "^=", "~=", "!~"}) {
    const size_t at = check.find(op);
    if (at == std::string::npos) continue;
    const std::string name = check.substr(0, at), text = check.substr(at + 2);
    if (!has(name)) return check + ": no " + name;
    const std::string content = readAll(folder / name);
    const std::string op2 = op;
    const bool ok = op2 == "=="   ? content == text
                    : op2 == "^=" ? content.compare(0, text.size(), text) == 0
                    : op2 == "~=" ? content.find(text) != std::string::npos
                                  : content.find(text) == std::string::npos;
    return ok ? "" : check + ": it holds\n" + content.substr(0, 3000);
  }
  if (check.back() == '$') {
    const std::string name = check.substr(0, check.size() - 1);
    if (!has(name)) return check + ": no " + name;
    const std::string content = readAll(folder / name);
    return content.empty() || content.back() == '\n' ? "" : check + ": ends on half a line";
  }
  return check + ": not a check";
}

class HostileCases : public ::testing::TestWithParam<size_t> {};

TEST_P(HostileCases, StatusMessageAndWhatIsLeft) {
  const HostileCase& c = kCases[GetParam()];
  SCOPED_TRACE(c.run);
  if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root reads any file";
  if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "only root gives files to other owners";
  std::string pattern = ::testing::TempDir() + "saturnchart-hostile-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path settings = fs::path(SATURNCHART_SOURCE_DIR) / "tests/fixtures/settings";
  fs::copy_file(settings / "EYEPIECE.TXT", folder / "EYEPIECE.TXT");
  fs::copy_file(settings / "OBJFL.TXT", folder / "OBJFL.TXT");
  std::ofstream(folder / ".case.sh") << c.setup << "\n" << c.run << "\n";
  const std::string command = "cd '" + folder.string() +
                              "' && SC='" SATURNCHART_BINARY
                              "' timeout 60 bash .case.sh 2> .stderr";
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  const std::string error = readAll(folder / ".stderr");
  EXPECT_EQ(status, c.status) << error;
  if (*c.message) {
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message);
  } else {
    EXPECT_EQ(error, "");
  }
  for (const std::string& check : c.onDisk) EXPECT_EQ(checkDisk(folder, check), "");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    EXPECT_NE(entry.path().filename().string().rfind(".saturnchart-", 0), 0u)
        << "a temporary file left: " << entry.path();
  std::error_code ignored;
  fs::permissions(folder / "EYEPIECE.TXT", fs::perms::owner_all, ignored);
  fs::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileCases,
                         ::testing::Range(size_t(0), sizeof kCases / sizeof kCases[0]));

}  // namespace

}  // namespace saturnchart
