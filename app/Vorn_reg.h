// The manager's settings in the settings store of the current user, under
// the key "Software\Halvane Soft\Vorn\1.0". Nothing is cached: every read and
// every write opens the key afresh. Readers fall back to their defaults and
// report a value of the wrong kind (or any other store error) in an error
// box; no error leaves this unit.
#pragma once

#include "platform/AnsiString.h"

// The manager's key.
extern const AnsiString ManagerRegistryKey;

// The typed accessors.
int RegReadInteger(const AnsiString& name, int defaultValue);
void RegWriteInteger(const AnsiString& name, int value);
bool RegReadBool(const AnsiString& name, bool defaultValue);
void RegWriteBool(const AnsiString& name, bool value);

// The most numbered backups a save keeps.
constexpr int MaxBackups = 5;

// "Backups": kept within 0..MaxBackups whatever the store holds.
int RegGetBackups();
void RegSetBackups(int value);
bool RegGetSmallIcons();
void RegSetSmallIcons(bool value);
AnsiString RegGetLastSyndicate();
void RegSetLastSyndicate(const AnsiString& path);
int RegGetHistDaysToKeep();
void RegSetHistDaysToKeep(int value);
int RegGetHistNumToKeep();
void RegSetHistNumToKeep(int value);
bool RegGetHistEventsByDays();
void RegSetHistEventsByDays(bool value);
bool RegGetOpenLastSyndicate();
void RegSetOpenLastSyndicate(bool value);
bool RegGetHideMainWindow();
void RegSetHideMainWindow(bool value);

// The main window's layout.
// Whether a layout has been kept: the window writes its layout values
// together when it closes, so none is kept before the first close.
bool RegLayoutKept();
bool RegGetMaxedWindow();
void RegSetMaxedWindow(bool value);
int RegGetFormLeft();
void RegSetFormLeft(int value);
int RegGetFormTop();
void RegSetFormTop(int value);
int RegGetFormWidth();
void RegSetFormWidth(int value);
int RegGetFormHeight();
void RegSetFormHeight(int value);
int RegGetSynPanelWidth();
void RegSetSynPanelWidth(int value);
int RegGetGamePanelHeight();
void RegSetGamePanelHeight(int value);
int RegGetWidthMember();
void RegSetWidthMember(int value);
int RegGetWidthNumber();
void RegSetWidthNumber(int value);
int RegGetWidthPlayCount();
void RegSetWidthPlayCount(int value);
int RegGetWidthStatus();
void RegSetWidthStatus(int value);
int RegGetWidthCredit();
void RegSetWidthCredit(int value);
int RegGetMaxedSynPanelWidth();
void RegSetMaxedSynPanelWidth(int value);
int RegGetMaxedGamePanelHeight();
void RegSetMaxedGamePanelHeight(int value);
int RegGetPrevMaxWindowWidth();
void RegSetPrevMaxWindowWidth(int value);
int RegGetPrevMaxWindowHeight();
void RegSetPrevMaxWindowHeight(int value);
int RegGetWindowNormalClientWidth();
void RegSetWindowNormalClientWidth(int value);
// The default is the design client height of the main window's game and
// gamble panel, which the main window records before it reads its layout.
int RegGetGGPanelClientHeight();
void RegSetGGPanelClientHeight(int value);
