#include "SmartSearchAddress.h"

#include <iterator>
#include <string_view>

#include "FunctionCatalogue.h"

namespace {

struct Address {
  std::string_view host;
  std::string_view path;
};

constexpr int kLanguages = static_cast<int>(std::size(SmartSearch_Language_Array));

// Engines 1 to 5 ("Google" to "YouTuBe"), one address per language in the order of the
// language table: English, TChinese, SChinese, French, German, Russian, Japan, Korean,
// Italian, Spanish, Holland.
constexpr Address kPerLanguage[5][kLanguages] = {
    {
        {"www.google.com", "/search?hl=en&q="},
        {"www.google.com.tw", "/search?hl=zh-TW&q="},
        {"www.google.com", "/search?hl=zh-CN&q="},
        {"www.google.ch", "/search?hl=fr&q="},
        {"www.google.ch", "/search?hl=de&q="},
        {"www.google.com", "/search?hl=be&q="},
        {"www.google.com", "/search?hl=ja&q="},
        {"www.google.com", "/search?hl=ko&q="},
        {"www.google.com", "/search?hl=it&q="},
        {"www.google.com", "/search?hl=es&q="},
        {"www.google.com", "/search?hl=nl&q="},
    },
    {
        {"search.yahoo.com", "/search?ei=UTF-8&p="},
        {"tw.search.yahoo.com", "/search?ei=UTF-8&fr=fp-tab-wab-t&fr2=sfp&p="},
        {"search.cn.yahoo.com", "/search?ei=UTF-8&lp=abc&p="},
        {"fr.search.yahoo.com", "/search?ei=UTF-8&p="},
        {"de.search.yahoo.com", "/search?ei=UTF-8&fr=sfp&p="},
        {"ru.search.yahoo.com", "/search?ei=UTF-8&p="},
        {"search.yahoo.co.jp", "/search?ei=UTF-8&p="},
        {"kr.search.yahoo.com", "/search?ei=UTF-8&h_p=&p="},
        {"it.search.yahoo.com", "/search?ei=UTF-8&p="},
        {"es.search.yahoo.com", "/search?ei=UTF-8&p="},
        // Plain "&" separators: an HTML-escaped "&amp;" would hide the query from the engine.
        {"nl.search.yahoo.com", "/search?fr=fp-tab-web-t-1&ei=UTF-8&p="},
    },
    {
        {"search.live.com", "/results.aspx?mkt=en-us&q="},
        {"search.live.com", "/results.aspx?mkt=zh-tw&q="},
        {"cn.bing.com", "/results.aspx?mkt=zh-cn&q="},
        {"search.live.com", "/results.aspx?mkt=fr-fr&q="},
        {"search.live.com", "/results.aspx?mkt=de-de&q="},
        {"search.live.com", "/results.aspx?mkt=ru-ru&q="},
        {"search.live.com", "/results.aspx?mkt=ja-jp&q="},
        {"search.live.com", "/results.aspx?mkt=ko-kr&q="},
        {"search.live.com", "/results.aspx?mkt=it-it&q="},
        {"search.live.com", "/results.aspx?mkt=es-es&q="},
        // No Dutch market here: the Dutch Yahoo search stands in.
        {"nl.search.yahoo.com", "/search?fr=fp-tab-web-t-1&ei=UTF-8&p="},
    },
    {
        {"en.wikipedia.org", "/wiki/Special:Search?search="},
        {"zh.wikipedia.org", "/w/index.php?variant=zh-tw&search="},
        {"zh.wikipedia.org", "/w/index.php?variant=zh-cn&search="},
        {"fr.wikipedia.org", "/wiki/Special:Recherche?search="},
        {"de.wikipedia.org", "/wiki/Spezial:Suche?search="},
        {"ru.wikipedia.org",
         "/wiki/%D0%A1%D0%BB%D1%83%D0%B6%D0%B5%D0%B1%D0%BD%D0%B0%D1%8F:Search?search="},
        {"ja.wikipedia.org", "/wiki/%E7%89%B9%E5%88%A5:Search?search="},
        {"ko.wikipedia.org", "/wiki/%ED%8A%B9%EC%88%98%EA%B8%B0%EB%8A%A5:Search?search="},
        {"it.wikipedia.org", "/wiki/Speciale:Ricerca?search="},
        {"es.wikipedia.org", "/wiki/Especial:Search?search="},
        {"nl.wikipedia.org", "/wiki/Speciaal:Zoeken?search="},
    },
    {
        {"www.youtube.com", "/results?locale=en_US&search_query="},
        {"tw.youtube.com", "/results?locale=zh_TW&search_query="},
        {"hk.youtube.com", "/results?locale=zh_HK&search_query="},
        {"fr.youtube.com", "/results?locale=fr_FR&search_query="},
        {"de.youtube.com", "/results?locale=de_DE&search_query="},
        {"ru.youtube.com", "/results?locale=ru_RU&search_query="},
        {"jp.youtube.com", "/results?locale=ja_JP&search_query="},
        {"kr.youtube.com", "/results?locale=ko_KR&search_query="},
        {"it.youtube.com", "/results?locale=it_IT&search_query="},
        {"es.youtube.com", "/results?locale=es_ES&search_query="},
        // No Dutch site: the English one.
        {"www.youtube.com", "/results?locale=en_US&search_query="},
    },
};

// Engines 6 and 7 ("Yandex", "Rambler"): one address for every language.
constexpr Address kAllLanguages[2] = {
    {"www.yandex.ru", "/yandsearch?text="},
    {"www.rambler.ru", "/srch?set=www&words="},
};

static_assert(std::size(SmartSearch_SearchTool_Array) == 1 + std::size(kPerLanguage) + std::size(kAllLanguages));

}  // namespace

std::string SmartSearchAddress::Prefix(int engineIndex, int languageIndex) {
  if (languageIndex < 0 || languageIndex >= kLanguages) return {};
  const Address* address = nullptr;
  if (engineIndex >= 1 && engineIndex <= 5) {
    address = &kPerLanguage[engineIndex - 1][languageIndex];
  } else if (engineIndex >= 6 && engineIndex <= 7) {
    address = &kAllLanguages[engineIndex - 6];
  }
  if (!address) return {};
  std::string prefix = "http://";
  prefix += address->host;
  prefix += address->path;
  return prefix;
}
