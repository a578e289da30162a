#pragma once

#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "PlistValue.h"

// Property-list values on D-Bus. A dictionary is a{sv}, an array av, an integer i (x when it
// does not fit in 32 bits), a real d, a bool b, a string s, data ay. Dates and null have no
// form on the bus.
//
// Reading accepts what other senders may reasonably use: every integer type, as, ay, arrays
// of any element type and dictionaries with string keys. Structures, object paths,
// signatures, file descriptors, non-string keys and unsigned values beyond int64 are
// undecodable.

// Containers nested deeper than this are refused both ways: each level costs the message an
// array and a variant, and the bus drops the connection of a sender whose message nests
// beyond its limit.
inline constexpr int kMaxPlistDBusNesting = 16;

std::optional<QVariant> PlistToDBus(const PlistValue& value);
std::optional<QVariantMap> PlistDictToDBus(const PlistDict& dict);

// Takes a value as Qt hands it over: plain types, QDBusVariant, or QDBusArgument for
// containers read off the wire (which the reading consumes).
std::optional<PlistValue> PlistFromDBus(const QVariant& value);
std::optional<PlistDict> PlistDictFromDBus(const QVariant& value);
