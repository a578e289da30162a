#include "BrowserFunc.h"

#include "Clipboard.h"
#include "Clock.h"
#include "FunctionCatalogue.h"
#include "KeyPoster.h"
#include "PostKeyChord.h"
#include "SmartSearchAddress.h"

namespace {

constexpr double kCopyWaitSeconds = 0.2;
// Search text taken from the selection, in UTF-16 units.
constexpr size_t kMaxQueryUnits = 75;

void AppendEscape(std::string& out, unsigned byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[(byte >> 4) & 0xF];
  out += kHex[byte & 0xF];
}

// Every unit is escaped, ASCII letters and digits included; units are encoded one by one.
std::string EncodeQuery(const std::u16string& text) {
  std::string query;
  const size_t units = text.size() < kMaxQueryUnits ? text.size() : kMaxQueryUnits;
  for (size_t i = 0; i < units; ++i) {
    const unsigned u = text[i];
    if (u <= 0x7F) {
      AppendEscape(query, u);
    } else if (u <= 0x7FF) {
      AppendEscape(query, 0xC0 + (u >> 6));
      AppendEscape(query, 0x80 + (u & 0x3F));
    } else if (u == 0xFFFF) {
      query.clear();
    } else {
      AppendEscape(query, 0xE0 + (u >> 12));
      AppendEscape(query, 0x80 + ((u >> 6) & 0x3F));
      AppendEscape(query, 0x80 + (u & 0x3F));
    }
  }
  return query;
}

}  // namespace

BrowserFunc::BrowserFunc(KeyPoster& keys, Clipboard& clipboard, Clock& clock, Workspace& workspace,
                         ProcessList& processes, Log& log)
    : m_Keys(keys),
      m_Clipboard(clipboard),
      m_Clock(clock),
      m_Workspace(workspace),
      m_Processes(processes),
      m_Log(log) {}

void BrowserFunc::AddFavorite() { PostKeyChord(m_Keys, chord::AddFavorite); }

std::string BrowserFunc::CopySelectionAsQuery() {
  m_Clipboard.Clear();
  PostKeyChord(m_Keys, chord::Copy);
  m_Clock.Wait(kCopyWaitSeconds);  // the front application needs a moment to copy
  std::u16string text;
  if (!m_Clipboard.GetText(text)) return {};
  return EncodeQuery(text);
}

void BrowserFunc::SmartSearch(const std::string& language, const std::string& engine) {
  if (language.empty() || engine.empty()) return;
  const int languageIndex = FunctionCatalogue::SmartSearchLanguageIndex(language);
  const int engineIndex = FunctionCatalogue::SmartSearchEngineIndex(engine);
  if (languageIndex < 0 || engineIndex < 0) return;

  const std::string query = CopySelectionAsQuery();

  if (engineIndex == 0) {
    // The Finder's search field takes the copied selection straight from the clipboard.
    getProcessToFront(m_Processes, m_Log, "Finder");
    PostKeyChord(m_Keys, chord::Find);
    m_Clock.Wait(kCopyWaitSeconds);
    PostKeyChord(m_Keys, chord::Paste);
    m_Keys.PostKey(keycode::kReturn, true);
    m_Keys.PostKey(keycode::kReturn, false);
    return;
  }

  const std::string prefix = SmartSearchAddress::Prefix(engineIndex, languageIndex);
  if (prefix.empty()) return;
  OpenAddress(m_Workspace, prefix + query);
}
