#include "EventDriverHandle.h"

#include "EventPoster.h"

EventPoster* EventDriverHandle::get_event_driver() {
  if (!m_bConnected) m_bConnected = m_Poster.Connect();
  return m_bConnected ? &m_Poster : nullptr;
}
