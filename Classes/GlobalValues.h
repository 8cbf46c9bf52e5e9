#pragma once
// The few values the screens share. Screens hand no objects to each other;
// they meet only here and in the stored settings. The values the native
// methods set are kept below the game (platform/NativeValues.h).

#include <string>

#include "engine/director/Director.h"
#include "engine/files/Value.h"
#include "platform/NativeValues.h"  // isShare, isSharePending, ScalePixels

// The current lesson number (2 at start).
extern int WhichLevel;
// The title screen's music and sound switches (1 or 0), not stored.
extern int music;
extern int effects;
// Index into the language table (13, "en").
extern int LanguageID;
// The translation table read at launch, held for the whole run (null before launch).
extern engine::ValueMap* towerPositions;
// Squeeze values fixed at launch.
extern bool isIphone5;
extern int I5_Width;
extern float BtnScaleY;

// Design factors: positions are authored on a 1024 by 768 grid and multiplied
// by these; with the exact-fit design resolution both are 1 at run time.
float posXFactor();
float posYFactor();
#define POSX (posXFactor())
#define POSY (posYFactor())

// Resets every shared value to its start value (a new launch, or a test).
void resetGlobalValues();
// Holds the translation table for the rest of the run (the launch does this once).
void holdTranslationTable(engine::ValueMap table);

// The English text stored under `key` in the translation table (entry 13 of
// its array, whatever LanguageID says). A stored language choice is dropped
// back to 13 here. A missing table, key or entry gives "". The text stays
// valid for the whole run.
const char* QirMultiLanguageString(std::string key);
