// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sounds: one call says which sound an event makes, beside delay
// among the old library's services. The platform mixes and plays them and
// never waits for them; muted, they are neither played nor logged.

enum Sound : int {
  SOUND_RATTLE,     // the dice spinning: loops until nosound()
  SOUND_DICE_STOP,  // the dice stopped
  SOUND_STEP,       // one field walked
  SOUND_TASK_BOX,   // the task box grows
  SOUND_TAKE,       // a piece taken up
  SOUND_TURN,       // a piece turned a quarter turn
  SOUND_DROP,       // a piece dropped into its place
  SOUND_MISS,       // a drop that found no place
  SOUND_TICK,       // a solved task's tick
  SOUND_MENU,       // a menu item chosen
  SOUND_KEY,        // a key of the name editor
  SOUND_BELL,       // the bicycle's bell at the end of its ride
  SOUND_VERDICT_0,  // the verdicts' tunes, the best first
  SOUND_VERDICT_1,
  SOUND_VERDICT_2,
  SOUND_VERDICT_3,
  SOUND_VERDICT_4,
  SOUND_COUNT
};

// Starts the sound and returns at once.
void sound(Sound s);
// Ends the sounds that loop; the others play out.
void nosound();

// Sound is on unless the player turned it off (Ctrl+M, --mute, the page's
// button). Turning it off silences what plays.
bool sound_muted();
void set_sound_muted(bool muted);

// The sound's name in the sound file and in the sound log.
const char* sound_name(Sound s);
