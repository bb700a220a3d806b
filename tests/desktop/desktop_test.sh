#!/usr/bin/env bash
# The real game on a virtual X display, played as a player would: the built `ravelmark` runs on a
# private Xvfb server, xdotool moves the mouse and presses keys, and ImageMagick's `import` reads
# the screen back at the points that tell whether the game did what it should.
#
#   desktop_test.sh RAVELMARK FRAMES_DIR
#
# The frames read back are kept in FRAMES_DIR for looking at. Exits 0 when every step passed,
# 77 (skipped) when no X server can be started here, 1 on the first failure.
#
# The game draws its own cursor from relative mouse movement, starting at the top-left corner of
# its 800 x 600 picture; every move below is relative (xdotool mousemove_relative), counted in
# pixels of the window the picture is shown in.
#
# The game runs from a copy of itself in a private folder beside links to its pictures and sounds,
# so that its logs, saves and settings go there and nowhere else; its config and data folders are
# pointed there too.
set -u

GAME=${1:?usage: desktop_test.sh RAVELMARK FRAMES_DIR}
FRAMES=${2:?usage: desktop_test.sh RAVELMARK FRAMES_DIR}
GAME_DIR=$(cd "$(dirname "$GAME")" && pwd)
SCREEN_W=1024
SCREEN_H=768

WORK=$(mktemp -d /tmp/ravelmark-desktop.XXXXXX)
XVFB_PID=
GAME_PID=
STEP="starting"

cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

log() { echo "desktop: $*"; }
T0=$(date +%s%N)
# Names the step that runs now, for the report, with the time since the start.
step() {
  STEP=$1
  log "$(( ($(date +%s%N) - T0) / 1000000 )) ms: $STEP"
}
fail() {
  echo "desktop: FAILED at step '$STEP': $*" >&2
  [ -f "$WORK/game.err" ] && { echo "--- the game's standard error:" >&2; tail -n 40 "$WORK/game.err" >&2; }
  exit 1
}
skip() {
  echo "desktop: SKIPPED: $*"
  exit 77
}

# Waits until the command succeeds, trying every 0.1 s for at most $1 seconds.
wait_for() {
  local limit=$1
  shift
  local tries=$((limit * 10))
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# --- Tools -------------------------------------------------------------------------------------
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
for tool in xdotool import xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done
# ImageMagick's convert, not a stand-in of the same name earlier on the PATH.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=$(command -v convert) || fail "ImageMagick's convert is missing"
mkdir -p "$FRAMES" || fail "cannot make $FRAMES"
rm -f "$FRAMES"/*.png

# --- A private X server --------------------------------------------------------------------------
# The server picks a display number nobody uses and tells it through a file descriptor, so
# parallel runs and other programs on this machine never collide.
step "X server"
mkfifo "$WORK/displayfd" || skip "cannot make a pipe for the display number"
Xvfb -displayfd 3 -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp -noreset \
  3>"$WORK/displayfd" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
DISPLAY_NUMBER=
if read -r -t 15 DISPLAY_NUMBER <"$WORK/displayfd" && [ -n "$DISPLAY_NUMBER" ]; then
  export DISPLAY=":$DISPLAY_NUMBER"
else
  cat "$WORK/xvfb.log" >&2
  skip "no X server could be started"
fi
wait_for 10 xdotool getmouselocation >/dev/null 2>&1 || skip "the X server on $DISPLAY does not answer"
log "X server on $DISPLAY"

# A window manager, as on any desktop: it frames the window, and full screen is asked of it.
step "window manager"
command -v openbox >/dev/null || fail "openbox is missing: run scripts/install-deps.sh"
openbox --sm-disable >"$WORK/wm.log" 2>&1 &
WM_PID=$!
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
  fail "the window manager did not start"

# --- The game's picture on the screen -----------------------------------------------------------
# The game's window, its client area on the screen, and where the 800 x 600 picture lies in it
# (scaled by the smaller ratio, centred, bars on the other sides).
WIN=
PIC_X=0 PIC_Y=0 PIC_S=1 WIN_W=0 WIN_H=0
locate() {
  local info
  info=$(xwininfo -id "$WIN" 2>/dev/null) || return 1
  local x y w h
  x=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
  y=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(echo "$info" | awk '/^ *Width:/ {print $2}')
  h=$(echo "$info" | awk '/^ *Height:/ {print $2}')
  [ -n "$x" ] && [ -n "$w" ] || return 1
  WIN_W=$w
  WIN_H=$h
  read -r PIC_X PIC_Y PIC_S < <(awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600;
    printf "%.3f %.3f %.6f\n", x + (w - 800 * s) / 2, y + (h - 600 * s) / 2, s }')
}
# A rectangle of the picture (x y w h in game pixels) as a rectangle of the screen.
to_screen() {
  awk -v ox="$PIC_X" -v oy="$PIC_Y" -v s="$PIC_S" -v x="$1" -v y="$2" -v w="$3" -v h="$4" \
    'BEGIN { printf "%d %d %d %d\n", ox + x * s, oy + y * s, (w * s < 1 ? 1 : w * s), (h * s < 1 ? 1 : h * s) }'
}

# --- Reading the screen back ----------------------------------------------------------------------
# Reads the whole screen into the work folder as `name` (uncompressed, quick to write and read)
# and makes it the frame the checks below look at.
grab() {
  FRAME="$WORK/$1.miff"
  import -window root "$FRAME" 2>/dev/null || fail "cannot read the screen back"
}
# Keeps the current frame as FRAMES/name.png, for looking at.
keep() { "$CONVERT" "$FRAME" -quality 10 "$FRAMES/$1.png" || fail "cannot write $FRAMES/$1.png"; }
# Brightness (0-255) of a rectangle of the picture (game pixels) in the current frame.
brightness() { # x y w h
  local r
  r=$(to_screen "$@")
  set -- $r
  "$CONVERT" "$FRAME" -crop "$3x$4+$1+$2" +repage -colorspace Gray -scale 1x1! -depth 8 \
    -format '%[fx:int(255*r+0.5)]' info:
}
# Mean difference (0-255) of a rectangle of the picture between a saved frame and the current one.
difference() { # frame x y w h
  local earlier=$1 r
  shift
  r=$(to_screen "$@")
  set -- $r
  "$CONVERT" "$earlier" "$FRAME" -crop "$3x$4+$1+$2" +repage -compose difference -composite \
    -colorspace Gray -scale 1x1! -depth 8 -format '%[fx:int(255*r+0.5)]' info:
}
# Grabs frames as `name` until the check (a command) holds, for at most `seconds`.
expect() { # seconds name check...
  local limit=$1 name=$2
  shift 2
  local tries=$((limit * 4)) t0=$(date +%s%N)
  while [ "$tries" -gt 0 ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early"
    grab "$name"
    if "$@"; then
      [ -n "${DESKTOP_DEBUG:-}" ] && log "  $name after $(( ($(date +%s%N) - t0) / 1000000 )) ms"
      keep "$name"
      return 0
    fi
    sleep 0.25
    tries=$((tries - 1))
  done
  keep "$name"
  fail "$name: the screen never showed it (see $FRAMES/$name.png)"
}
bright() { [ "$(brightness "$1" "$2" "$3" "$4")" -ge "$5" ]; }  # x y w h at-least
dark() { [ "$(brightness "$1" "$2" "$3" "$4")" -le "$5" ]; }    # x y w h at-most
changed() { [ "$(difference "$1" "$2" "$3" "$4" "$5")" -ge "${6:-12}" ]; } # frame x y w h [by]
same() { [ "$(difference "$1" "$2" "$3" "$4" "$5")" -le "${6:-4}" ]; }    # frame x y w h [within]
# How many pixels of the region differ clearly from an earlier frame: a mark on a square or two of
# a wide region, which its mean difference would hide.
pixels_changed() { # frame x y w h
  local earlier=$1 r
  shift
  r=$(to_screen "$@")
  set -- $r
  "$CONVERT" "$earlier" "$FRAME" -crop "$3x$4+$1+$2" +repage -compose difference -composite \
    -colorspace Gray -threshold 12% -format '%[fx:int(w*h*mean+0.5)]' info:
}
marked() { [ "$(pixels_changed "$1" "$2" "$3" "$4" "$5")" -ge "$6" ]; }   # frame x y w h at-least
unmarked() { [ "$(pixels_changed "$1" "$2" "$3" "$4" "$5")" -le "$6" ]; } # frame x y w h at-most

# --- Mouse and keyboard ---------------------------------------------------------------------------
# The game's cursor moves by the mouse's movement only. Pointing at a spot of the picture: first a
# long way up and left (the cursor stops in the corner), then as far as the spot lies from the
# corner on the screen, in screen pixels.
point_at() { # x y in game pixels
  local p0=$(date +%s%N)
  xdotool mousemove_relative -- -3000 -3000
  sleep 0.1
  local dx dy
  read -r dx dy < <(awk -v s="$PIC_S" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", x * s + 0.5, y * s + 0.5 }')
  xdotool mousemove_relative -- "$dx" "$dy"
  [ -n "${DESKTOP_DEBUG:-}" ] && log "  pointing took $(( ($(date +%s%N) - p0) / 1000000 )) ms"
  sleep 0.1
}
# A click as quick as a player's: the game sees the button held for one frame.
click_at() { # x y in game pixels
  point_at "$1" "$2"
  xdotool click 1
  sleep 0.1
}
key() { xdotool key --clearmodifiers "$@"; }
# Ctrl and a letter as a player presses them: Ctrl held over a few frames, the letter tapped in between.
ctrl_key() {
  xdotool keydown ctrl
  sleep 0.1
  xdotool key "$1"
  sleep 0.1
  xdotool keyup ctrl
}

# --- The game -------------------------------------------------------------------------------------
step "start"
DATA_DIR=$WORK/game
mkdir -p "$DATA_DIR/Saves" "$WORK/config" "$WORK/data" || fail "cannot make the game's folder"
ln -s "$GAME_DIR/Graphics" "$GAME_DIR/Sounds" "$DATA_DIR/" || fail "cannot link the game's pictures and sounds"
cp "$GAME" "$DATA_DIR/ravelmark" || fail "cannot copy the game"
GAME=$DATA_DIR/ravelmark
SETTINGS=$DATA_DIR/settings.ini
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
# Starts the game with the given arguments and finds its window.
start_game() {
  # No sound card here; the graphics driver of the virtual display keeps memory to the end of the
  # process that the leak checker cannot tell from the game's (the game's own are checked headless).
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:${ASAN_OPTIONS:-} \
    "$GAME" "$@" >"$WORK/game.out" 2>"$WORK/game.err" </dev/null &
  GAME_PID=$!
  wait_for 30 sh -c 'xdotool search --name "^Ravelmark 1.1\$" >/dev/null 2>&1' || fail "no window titled Ravelmark 1.1"
  WIN=$(xdotool search --name '^Ravelmark 1.1$' | head -n 1)
}
# Closes the game with Alt+F4 and checks that it ended cleanly.
close_game() {
  xdotool windowactivate --sync "$WIN" 2>/dev/null
  key alt+F4
  wait_for 20 sh -c "! kill -0 $GAME_PID 2>/dev/null" || fail "the game did not close"
  wait "$GAME_PID"
  local status=$?
  GAME_PID=
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
  wait_for 10 sh -c "! xdotool search --name '^Ravelmark 1.1\$' >/dev/null 2>&1" || fail "the window stayed"
}
# The value of a setting in the settings file.
setting() { sed -n "s/^$1=//p" "$SETTINGS"; }

step "version"
[ "$("$GAME" --version)" = "Ravelmark 1.1" ] || fail "--version did not print the name and version"
start_game --windowed
WINDOW_SEEN=$(date +%s)
wait_for 10 locate || fail "cannot find the window on the screen"
[ "$WIN_W" -eq 800 ] && [ "$WIN_H" -eq 600 ] || fail "the window is ${WIN_W}x${WIN_H}, not 800x600"
wait_for 5 sh -c "xprop -id $WIN _NET_WM_ICON | grep -q \"64 x 64\"" || fail "the window has no 64 x 64 icon"
log "window $WIN at $PIC_X,$PIC_Y"

# The title: it runs 6 s from its start, which comes after the window appears. Escape ends it; the
# menu showing well before those 6 s are up proves it did.
step "title"
title_showing() { dark 0 0 100 100 8 && bright 100 172 600 256 8; }
expect 5 title title_showing
key Escape
step "menu"
# The menu: the lit wall at the left.
expect 10 menu bright 20 400 60 60 20
[ $(($(date +%s) - WINDOW_SEEN)) -lt 5 ] || fail "Escape did not end the title"

# Each banner opens its panel over the menu (and lights, the others going out).
step "panels"
PANEL="150 20 512 255"
for banner in "tournament 170 377" "free-play 390 377" "two-player 610 377" "load-game 205 524" "options 420 524"; do
  set -- $banner
  step "panel $1"
  click_at "$2" "$3"
  expect 10 "panel-$1" changed "$WORK/menu.miff" $PANEL 12
  sleep 0.4 # the banners' hold-off between two clicks (300 ms)
done

# A Free Play match against the Initiate, started and left.
step "free play match"
click_at 390 377
sleep 0.5
click_at 245 235 # Initiate
# The board over its scene, where the menu had the dark wall.
expect 20 free-play-match changed "$WORK/menu.miff" 300 420 200 60 20
click_at 715 575 # Leave
step "back at the menu"
expect 15 menu-again same "$WORK/menu.miff" 20 400 60 60 8

# A Two Player match on Mist Mountain, the board where the pieces stand at the start, and a move
# by mouse: the pawn from e2 to e4.
step "two player match"
click_at 610 377
sleep 0.5
click_at 261 151 # Mist Mountain
sleep 0.5
click_at 563 235 # Play
expect 20 two-player-match changed "$WORK/menu.miff" 300 420 200 60 20
sleep 1
grab before-move
keep two-player-before-move
step "move e2-e4"
click_at 504 377 # e2
sleep 0.3
click_at 414 333 # e4
# The pawn stands on e4 (its body above the square's middle).
E4="402 295 24 30"
expect 10 two-player-after-move changed "$WORK/before-move.miff" $E4 20
sleep 1
grab first-move-settled

# Ctrl+Z takes the move back, and so does the Take Back button above Save once it is made again.
step "Ctrl+Z"
ctrl_key z
expect 10 two-player-taken-back same "$WORK/before-move.miff" $E4 6
step "Take Back button"
click_at 504 377 # e2
sleep 0.3
click_at 414 333 # e4
expect 10 two-player-moved-again changed "$WORK/before-move.miff" $E4 20
click_at 563 542 # Take Back
expect 10 two-player-button-taken-back same "$WORK/before-move.miff" $E4 6
# Ctrl+H: the Grandmaster's move from the starting position, thought of for up to half a second and
# then marked. Whichever move it chooses, it lands on the third or fourth row: the marks show in the
# band of the board that holds them (below the cursor's place when the match started).
BAND="255 252 410 188"
step "Ctrl+H"
sleep 0.4
ctrl_key h
expect 10 two-player-hint marked "$WORK/before-move.miff" $BAND 150
step "move e2-e4 once more"
click_at 504 377 # e2
sleep 0.3
click_at 414 333 # e4
expect 10 two-player-third-move changed "$WORK/before-move.miff" $E4 20
# The move made, the marks are gone: the band as after the first e2-e4.
expect 10 two-player-hint-gone unmarked "$WORK/first-move-settled.miff" $BAND 60

# Alt+Enter: full screen, the same position; and back into the window.
step "Alt+Enter to full screen"
key alt+Return
wait_for 10 sh -c "xwininfo -id $WIN | grep -q 'Width: $SCREEN_W'" || fail "the window did not go full screen"
locate || fail "cannot find the window"
expect 10 full-screen changed "$WORK/before-move.miff" $E4 20
step "Alt+Enter back to the window"
key alt+Return
wait_for 10 sh -c "xwininfo -id $WIN | grep -q 'Width: 800'" || fail "the window did not come back"
wait_for 5 locate || fail "cannot find the window"
expect 10 window-again changed "$WORK/before-move.miff" $E4 20

# Leave the match, then resize the window: the picture shrinks to fit, and the cursor still lands
# where the player points. Pointing at the Options banner where it now shows must open Options,
# not whatever lies at that spot of the unscaled picture (the Free Play banner).
step "leave the two player match"
click_at 715 575
expect 15 menu-third same "$WORK/menu.miff" 20 400 60 60 8
step "resized window"
xdotool windowsize "$WIN" 640 480
wait_for 10 sh -c "xwininfo -id $WIN | grep -q 'Width: 640'" || fail "the window could not be resized"
sleep 0.5
wait_for 5 locate || fail "cannot find the window"
grab resized-menu
keep resized-menu
click_at 420 524 # Options, as shown in the smaller window
expect 10 resized-options changed "$WORK/resized-menu.miff" 330 461 180 127 12
same "$WORK/resized-menu.miff" 300 314 180 127 6 || fail "the click landed on the Free Play banner"

# Options: the full screen choice switches the real window, the window choice brings it back at
# the size it had; with a low volume chosen too, all of it is in the settings file.
step "options: full screen"
click_at 405 168 # volume: low
sleep 0.4
click_at 342 233 # full screen
wait_for 10 sh -c "xwininfo -id $WIN | grep -q 'Width: $SCREEN_W'" || fail "the Options choice did not make the window full screen"
wait_for 5 locate || fail "cannot find the window"
expect 10 options-full-screen bright 330 461 180 127 8
[ "$(setting full_screen)" = yes ] || fail "full screen is not remembered"
step "options: window"
sleep 0.4
click_at 405 233 # window
wait_for 10 sh -c "xwininfo -id $WIN | grep -q 'Width: 640'" || fail "the Options choice did not bring back the 640 x 480 window"
wait_for 5 locate || fail "cannot find the window"
expect 10 options-window bright 330 461 180 127 8
[ "$(setting full_screen)" = no ] && [ "$(setting volume)" = low ] || fail "the choices are not remembered: $(cat "$SETTINGS")"
# The centre mouse speed last, since it changes where the cursor goes: the first click after a start
# with no speed remembered is taken by the left segment, the second chooses it.
step "options: mouse speed"
for i in 1 2; do
  sleep 0.4
  click_at 405 103
done
wait_for 5 sh -c "grep -qx 'mouse_speed=1.5' '$SETTINGS'" || fail "the centre mouse speed is not remembered: $(cat "$SETTINGS")"

# The player closes the window: the game ends cleanly, having written its three logs, the graphics
# device's closed with END, and remembers the window's size.
step "close"
close_game
[ "$(setting window_width)x$(setting window_height)" = 640x480 ] || fail "the window's size is not remembered: $(cat "$SETTINGS")"
for name in "CDirectGraphics8 Log.txt" "CDirectInput8 Log.txt" "CDirectAudio8 Log.txt"; do
  [ -f "$DATA_DIR/$name" ] || fail "no $name"
done
# The graphics device closes its log with the end marker as the last thing it does.
[ "$(tail -c 4 "$DATA_DIR/CDirectGraphics8 Log.txt")" = "END" ] || fail "the graphics log does not end with END"

# Started again without --windowed, the game opens as the player left it: a 640 x 480 window.
step "restart as remembered"
start_game
wait_for 10 locate || fail "cannot find the window"
[ "$WIN_W" -eq 640 ] && [ "$WIN_H" -eq 480 ] || fail "the window opened at ${WIN_W}x${WIN_H}, not 640x480"
expect 10 restarted-title title_showing
step "close again"
close_game
[ -z "$(find "$WORK/config" "$WORK/data" -mindepth 1)" ] || fail "the game wrote into the user folders though it runs from a writable folder: $(find "$WORK/config" "$WORK/data" -mindepth 1)"

# The whole game with the keyboard alone, not one mouse event: the title, the menu, Load Game of a
# save in which White (a person) mates in one against the Initiate, the mate played with the board's
# cursor, the win, Leave by Tab and Enter, and Exit.
step "keyboard: a save to win"
# The saved game's layout (see saves/CSavedGame.h): two names and player types, the match kind, the
# scene, the side to move, then one record per piece: row, column (4 bytes each), side (1), kind (4),
# neverMoved (1). Black's king on h8 (0, 0), White's king on g6 (2, 1), White's rook on b1 (7, 6).
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
name32() { printf '%s' "$1"; head -c $((32 - ${#1})) /dev/zero; }
piece() { printf "$(le32 "$1")$(le32 "$2")\\x$3$(le32 "$4")\\x00"; }
{
  name32 Ann; printf "$(le32 0)"
  name32 Tal; printf "$(le32 1)"
  printf '\x00'; printf "$(le32 1)"; printf '\x00'
  piece 0 0 01 0
  piece 2 1 00 0
  piece 7 6 00 2
} >"$DATA_DIR/Saves/Mate" || fail "cannot write the save"
[ "$(stat -c %s "$DATA_DIR/Saves/Mate")" -eq $((78 + 3 * 14)) ] || fail "the save is not 120 bytes"
printf 'Mate\r\n' >"$DATA_DIR/Saves/SavesList.csl"

step "keyboard: title"
start_game --windowed
wait_for 10 locate || fail "cannot find the window"
expect 10 keyboard-title title_showing
key Escape
step "keyboard: menu"
expect 10 keyboard-menu bright 20 400 60 60 20
# Down shows the focus on Tournament, Down again moves it to Load Game; Enter opens it and plays the
# only save.
keys() { for k in "$@"; do key "$k"; sleep 0.15; done; }
keys Down Down Return
expect 10 keyboard-load-game changed "$WORK/keyboard-menu.miff" 150 20 512 255 12
keys Return
step "keyboard: the match"
# The board over Mist Mountain where the menu had its dark wall.
expect 20 keyboard-match changed "$WORK/keyboard-menu.miff" 300 420 200 60 20
sleep 0.5
grab keyboard-before-mate
keep keyboard-before-mate
# The cursor shows on the king (g6), goes five rows down and five squares right to the rook on b1,
# Enter picks it up, seven rows up is b8, and Enter moves it there: mate.
step "keyboard: the cursor"
keys Up
expect 10 keyboard-cursor changed "$WORK/keyboard-before-mate.miff" 0 0 800 500 1
keys Down Down Down Down Down Right Right Right Right Right Return
keys Up Up Up Up Up Up Up Return
step "keyboard: the win"
# The message line: "Ann's Turn" becomes "Ann WINS!".
expect 15 keyboard-won changed "$WORK/keyboard-before-mate.miff" 25 560 320 40 6
# Tab goes over Take Back, Hint, the name box and Save to Leave; Enter presses it.
step "keyboard: Leave"
keys Tab Tab Tab Tab Tab
expect 10 keyboard-leave-focus changed "$WORK/keyboard-won.miff" 640 550 150 50 6
keys Return
expect 15 keyboard-menu-again bright 20 400 60 60 20
# Exit is the last banner of the lower row: wherever the focus is, two Downs and three Rights end
# there (the focus stops at the edges).
step "keyboard: Exit"
sleep 0.5
keys Down Down Right Right Right Return
wait_for 30 sh -c "! kill -0 $GAME_PID 2>/dev/null" || fail "Exit did not end the game"
wait "$GAME_PID"
EXIT_STATUS=$?
GAME_PID=
[ "$EXIT_STATUS" -eq 0 ] || fail "the game exited with status $EXIT_STATUS"

log "passed; frames in $FRAMES"
exit 0
