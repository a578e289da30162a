#include "X11FrontApplication.h"

#include <array>
#include <cstring>
#include <utility>

#include "ParseWindowProperty.h"

namespace {

// Long enough for any class or application id; longer values are cut, not refused.
constexpr uint32_t kTextPropertyWords = 256;

struct Property {
  XcbReplyPtr<xcb_get_property_reply_t> reply;
  bool ok = false;  // false when the window is gone or the connection broke

  uint8_t Format() const { return reply ? reply->format : 0; }
  const char* Data() const { return reply ? static_cast<const char*>(xcb_get_property_value(reply.get())) : nullptr; }
  size_t Length() const { return reply ? static_cast<size_t>(xcb_get_property_value_length(reply.get())) : 0; }
};

Property ReadProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
  xcb_generic_error_t* rawError = nullptr;
  Property property;
  property.reply.reset(xcb_get_property_reply(c, cookie, &rawError));
  XcbReplyPtr<xcb_generic_error_t> error(rawError);
  property.ok = property.reply && !error;
  return property;
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom, uint32_t words) {
  return xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, words);
}

}  // namespace

X11FrontApplication::X11FrontApplication(const Locations& locations)
    : X11FrontApplication(CreatorCodeTable{}, DesktopEntryIndex::FromEnvironment()) {
  locations_ = &locations;
}

X11FrontApplication::X11FrontApplication(CreatorCodeTable creators, DesktopEntryIndex entries, std::string display)
    : creators_(std::move(creators)), entries_(std::move(entries)), display_(std::move(display)) {}

X11FrontApplication::~X11FrontApplication() = default;

bool X11FrontApplication::Connect() {
  int screenNumber = 0;
  XcbConnectionPtr c(xcb_connect(display_.empty() ? nullptr : display_.c_str(), &screenNumber));
  if (!c || xcb_connection_has_error(c.get())) return false;

  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem <= 0) return false;
  const xcb_window_t root = screens.data->root;

  constexpr std::array<const char*, 2> kNames = {"_NET_ACTIVE_WINDOW", "_GTK_APPLICATION_ID"};
  std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
  for (size_t i = 0; i < kNames.size(); ++i)
    cookies[i] = xcb_intern_atom(c.get(), 0, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
  std::array<xcb_atom_t, kNames.size()> atoms{};
  for (size_t i = 0; i < kNames.size(); ++i) {
    XcbReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c.get(), cookies[i], nullptr));
    if (!reply) return false;
    atoms[i] = reply->atom;
  }

  connection_ = std::move(c);
  root_ = root;
  activeWindow_ = atoms[0];
  gtkApplicationId_ = atoms[1];
  return true;
}

bool X11FrontApplication::Current(std::string& identifier, uint32_t& creator) {
  if (locations_) {
    creators_.Load(locations_->CreatorCodesPath());  // without the file no application has a code
    locations_ = nullptr;
  }
  // No X server, or no window with the focus: no application in front. A window that goes
  // while it is asked about is a failed lookup.
  none_ = true;
  if (connection_ && xcb_connection_has_error(connection_.get())) connection_.reset();
  if (!connection_ && !Connect()) return false;
  xcb_connection_t* c = connection_.get();

  const Property active = ReadProperty(c, AskProperty(c, root_, activeWindow_, 1));
  if (!active.ok) return false;
  const uint32_t window = ParseWindowProperty(active.Format(), active.Data(), active.Length());
  if (window == XCB_WINDOW_NONE) return false;
  none_ = false;

  const xcb_get_property_cookie_t gtkCookie = AskProperty(c, window, gtkApplicationId_, kTextPropertyWords);
  const xcb_get_property_cookie_t classCookie = AskProperty(c, window, XCB_ATOM_WM_CLASS, kTextPropertyWords);
  const Property gtk = ReadProperty(c, gtkCookie);
  const Property wmClass = ReadProperty(c, classCookie);
  if (!gtk.ok || !wmClass.ok) return false;

  identifier = entries_.Identify(ParseTextProperty(gtk.Format(), gtk.Data(), gtk.Length()),
                                 ParseWmClass(wmClass.Format(), wmClass.Data(), wmClass.Length()));
  creator = creators_.Lookup(identifier);
  return true;
}

bool X11FrontApplication::NoneInFront() const { return none_; }
