#pragma once

// Canonical texts of a property-list value, the same for the suite's value and for libplist's
// tree exactly when the values are the same: for checking the fast reader against libplist.

#include <plist/plist.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "PlistValue.h"

namespace plist_canon {

// A real by its exact bits.
inline std::string Real(double d) {
  char text[64];
  std::snprintf(text, sizeof text, "r%a", d);
  return text;
}

// One text per value, equal exactly when the values are.
inline std::string Canon(const PlistValue& v) {
  switch (v.GetType()) {
    case PlistValue::Type::Bool:
      return v.BoolValue() ? "T" : "F";
    case PlistValue::Type::Integer:
      return "i" + std::to_string(v.IntValue());
    case PlistValue::Type::Real:
      return Real(v.FloatValue());
    case PlistValue::Type::String:
      return "s" + std::to_string(v.AsString()->size()) + ":" + *v.AsString();
    case PlistValue::Type::Array: {
      std::string out = "[";
      for (const PlistValue& item : *v.AsArray()) out += Canon(item) + ",";
      return out + "]";
    }
    case PlistValue::Type::Dict: {
      std::string out = "{";
      for (const auto& [key, item] : *v.AsDict()) out += std::to_string(key.size()) + ":" + key + "=" + Canon(item) + ",";
      return out + "}";
    }
    default:
      return "?" + std::to_string(static_cast<int>(v.GetType()));
  }
}

inline std::string Canon(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b ? "T" : "F";
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      return "i" + std::to_string(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return Real(d);
    }
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      const std::string text = s ? std::string(s, strnlen(s, length)) : std::string();
      return "s" + std::to_string(text.size()) + ":" + text;
    }
    case PLIST_ARRAY: {
      std::string out = "[";
      for (uint32_t i = 0; i < plist_array_get_size(node); ++i) out += Canon(plist_array_get_item(node, i)) + ",";
      return out + "]";
    }
    case PLIST_DICT: {
      std::map<std::string, std::string> items;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!value) {
          free(key);
          break;
        }
        items[key ? key : ""] = Canon(value);
        free(key);
      }
      free(it);
      std::string out = "{";
      for (const auto& [key, item] : items) out += std::to_string(key.size()) + ":" + key + "=" + item + ",";
      return out + "}";
    }
    default:
      return "?" + std::to_string(static_cast<int>(plist_get_node_type(node)));
  }
}

// What libplist reads from the text, or "nil".
inline std::string Libplist(const std::string& xml) {
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  if (!root) return "nil";
  std::string out = Canon(root);
  plist_free(root);
  return out;
}

}  // namespace plist_canon
