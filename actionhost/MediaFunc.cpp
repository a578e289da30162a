/*
 * Carries out media functions either as posted events or as short scripts for the player. Volume,
 * mute and eject use an event connection that is opened on first use; track and playback commands
 * are fixed AppleScript texts handed to the media player.
 */
#include "MediaFunc.h"

#include "EventPoster.h"
#include "PostKeyChord.h"

namespace {

constexpr const char* kPreviousTrackScript = "tell application \"iTunes\"\nprevious track\nend tell";
constexpr const char* kNextTrackScript = "tell application \"iTunes\"\nnext track\nend tell";
constexpr const char* kRewindScript = "tell application \"iTunes\"\nrewind\nend tell";
constexpr const char* kFastForwardScript = "tell application \"iTunes\"\nfast forward\nend tell";
// Works as a toggle: a paused or stopped player starts, and in any other state it pauses, so
// pressing twice starts and then pauses.
constexpr const char* kPlayScript =
    "tell application \"iTunes\"\n"
    "if(player state is paused) or (player state is stopped) then\n"
    "play\n"
    "else\n"
    "pause\n"
    "end if\n"
    "end tell";
constexpr const char* kStopScript = "tell application \"iTunes\"\nstop\nend tell";

}  // namespace

void MediaFunc::VolumeInc() { HIDPostAuxKey(eventDriver_, 0); }
void MediaFunc::VolumeDec() { HIDPostAuxKey(eventDriver_, 1); }
void MediaFunc::Mute() { HIDPostAuxKey(eventDriver_, 7); }

void MediaFunc::EjectCD() {
  EventPoster* driver = eventDriver_.get_event_driver();
  // Without a connection the eject is dropped, not queued; the next call tries to connect again.
  if (!driver) return;
  PostedEvent event;
  event.type = 14;  // system defined
  event.systemSubtype = 10;  // eject key
  driver->Post(event);
}

void MediaFunc::PreviousTrack_iTunes() { SimpleRunAppleScript(player_, kPreviousTrackScript); }
void MediaFunc::NextTrack_iTunes() { SimpleRunAppleScript(player_, kNextTrackScript); }
void MediaFunc::Rewind_iTunes() { SimpleRunAppleScript(player_, kRewindScript); }
void MediaFunc::FastForward_iTunes() { SimpleRunAppleScript(player_, kFastForwardScript); }
void MediaFunc::Play_iTunes() { SimpleRunAppleScript(player_, kPlayScript); }
void MediaFunc::Stop_iTunes() { SimpleRunAppleScript(player_, kStopScript); }
