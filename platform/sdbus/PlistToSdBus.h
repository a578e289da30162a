#pragma once

#include <systemd/sd-bus.h>

#include <cstddef>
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

// Appends the dictionary as one a{sv}; false when a value has no form on the bus (the
// message is then unusable).
bool AppendPlistDict(sd_bus_message* message, const PlistDict& dict);

// The size of the a{sv} at the read position, counted as the values' bytes on the wire
// without padding, and at most limit + 1: the walk stops there, so an oversized dictionary
// costs no more than the limit to measure. nullopt when it cannot be walked. Moves the
// read position past what it measured.
std::optional<size_t> MeasurePlistDict(sd_bus_message* message, size_t limit);

// Reads the a{sv} at the read position.
std::optional<PlistDict> ReadPlistDict(sd_bus_message* message);
