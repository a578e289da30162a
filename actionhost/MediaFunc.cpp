#include "MediaFunc.h"

#include "EventPoster.h"
#include "PostKeyChord.h"

namespace {

constexpr const char* kPreviousTrackScript = "tell application \"iTunes\"\nprevious track\nend tell";
constexpr const char* kNextTrackScript = "tell application \"iTunes\"\nnext track\nend tell";
constexpr const char* kRewindScript = "tell application \"iTunes\"\nrewind\nend tell";
constexpr const char* kFastForwardScript = "tell application \"iTunes\"\nfast forward\nend tell";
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

void MediaFunc::VolumeInc() { HIDPostAuxKey(m_EventDriver, 0); }
void MediaFunc::VolumeDec() { HIDPostAuxKey(m_EventDriver, 1); }
void MediaFunc::Mute() { HIDPostAuxKey(m_EventDriver, 7); }

void MediaFunc::EjectCD() {
  EventPoster* driver = m_EventDriver.get_event_driver();
  if (!driver) return;
  PostedEvent event;
  event.type = 14;  // system defined
  event.systemSubtype = 10;  // eject key
  driver->Post(event);
}

void MediaFunc::PreviousTrack_iTunes() { SimpleRunAppleScript(m_Player, kPreviousTrackScript); }
void MediaFunc::NextTrack_iTunes() { SimpleRunAppleScript(m_Player, kNextTrackScript); }
void MediaFunc::Rewind_iTunes() { SimpleRunAppleScript(m_Player, kRewindScript); }
void MediaFunc::FastForward_iTunes() { SimpleRunAppleScript(m_Player, kFastForwardScript); }
void MediaFunc::Play_iTunes() { SimpleRunAppleScript(m_Player, kPlayScript); }
void MediaFunc::Stop_iTunes() { SimpleRunAppleScript(m_Player, kStopScript); }
