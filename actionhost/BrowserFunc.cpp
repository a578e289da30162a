/*
 * Turns the text selected in the front application into a search, and posts the bookmark shortcut.
 * A search checks its keys first, then copies the selection through the clipboard, and finally
 * either passes it as UTF-8 to the desktop's file search or appends it percent-escaped to a web
 * address prefix.
 */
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
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned u = text[i];
    // One to three bytes come out of a unit: U+00E9 is above 0x7F, so 0xC0 + 3 and 0x80 + 0x29
    // give "%C3%A9".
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

// UTF-8 for a search field: surrogate pairs joined, a lone surrogate dropped.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i consumes the low half, which
      // the next round would otherwise meet as a lone surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

BrowserFunc::BrowserFunc(KeyPoster& keys, Clipboard& clipboard, Clock& clock, Workspace& workspace,
                         FileManager& fileManager, Log& log, const std::string& homeFolder)
    : keys_(keys),
      clipboard_(clipboard),
      clock_(clock),
      workspace_(workspace),
      files_(fileManager, workspace, log, homeFolder) {}

void BrowserFunc::AddFavorite() { PostKeyChord(keys_, chord::AddFavorite); }

std::u16string BrowserFunc::CopySelection() {
  // Emptied first, so that a copy that yields nothing is not mistaken for a selection holding the
  // older clipboard text.
  clipboard_.Clear();
  PostKeyChord(keys_, chord::Copy);
  clock_.Wait(kCopyWaitSeconds);  // the front application needs a moment to copy
  std::u16string text;
  if (!clipboard_.GetText(text)) return {};
  // The cut counts units, so it can split a surrogate pair; Utf8 drops the half left at the end.
  if (text.size() > kMaxQueryUnits) text.resize(kMaxQueryUnits);
  return text;
}

void BrowserFunc::SmartSearch(const std::string& language, const std::string& engine) {
  if (language.empty() || engine.empty()) return;
  const int languageIndex = FunctionCatalogue::SmartSearchLanguageIndex(language);
  const int engineIndex = FunctionCatalogue::SmartSearchEngineIndex(engine);
  // Checked before CopySelection, which empties the clipboard and waits: an unknown key must cost
  // neither.
  if (languageIndex < 0 || engineIndex < 0) return;

  const std::u16string selection = CopySelection();

  if (engineIndex == 0) {
    // The engine named after the original desktop's file manager: the desktop's file search.
    files_.SearchFiles(Utf8(selection));
    return;
  }

  const std::string prefix = SmartSearchAddress::Prefix(engineIndex, languageIndex);
  if (prefix.empty()) return;
  OpenAddress(workspace_, prefix + EncodeQuery(selection));
}
