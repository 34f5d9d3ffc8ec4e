#pragma once
// The PC keyboard's keys as its BIOS reports them, scan code * 256 +
// character, on the US layout: one table for the window's keyboard and for
// the scripts' key lines.

struct PcKey {
  int scan;     // the XT scan code of the key
  int normal;   // what the BIOS gives for it alone
  int shifted;  // ... and with Shift
};

// The key with this scan code; null for a scan code the table lacks.
const PcKey* pc_key(int scan);
// The key that types the letter or digit c (either case); null for any
// other character.
const PcKey* pc_key_typing(char c);
