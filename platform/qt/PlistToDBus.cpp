#include "PlistToDBus.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <limits>

namespace {

// level: how many containers enclose the value, not counting the outermost dictionary.
std::optional<QVariant> ToBus(const PlistValue& value, int level);

std::optional<QVariantMap> DictToBus(const PlistDict& dict, int level) {
  QVariantMap map;
  for (const auto& [key, item] : dict) {
    std::optional<QVariant> v = ToBus(item, level);
    if (!v) return std::nullopt;
    map.insert(QString::fromStdString(key), *v);
  }
  return map;
}

std::optional<QVariant> ToBus(const PlistValue& value, int level) {
  switch (value.GetType()) {
    case PlistValue::Type::Bool:
      return QVariant(value.BoolValue());
    case PlistValue::Type::Integer: {
      int64_t n = value.IntValue();
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return QVariant(static_cast<int>(n));
      return QVariant(static_cast<qlonglong>(n));
    }
    case PlistValue::Type::Real:
      return QVariant(value.FloatValue());
    case PlistValue::Type::String:
      return QVariant(QString::fromStdString(*value.AsString()));
    case PlistValue::Type::Data: {
      const PlistData& d = *value.AsData();
      return QVariant(QByteArray(reinterpret_cast<const char*>(d.data()), static_cast<qsizetype>(d.size())));
    }
    case PlistValue::Type::Array: {
      if (level >= kMaxPlistDBusNesting) return std::nullopt;
      QVariantList list;
      for (const PlistValue& item : *value.AsArray()) {
        std::optional<QVariant> v = ToBus(item, level + 1);
        if (!v) return std::nullopt;
        list.append(*v);
      }
      return QVariant(list);
    }
    case PlistValue::Type::Dict: {
      if (level >= kMaxPlistDBusNesting) return std::nullopt;
      std::optional<QVariantMap> map = DictToBus(*value.AsDict(), level + 1);
      if (!map) return std::nullopt;
      return QVariant(*map);
    }
    case PlistValue::Type::Null:
    case PlistValue::Type::Date:
      break;
  }
  return std::nullopt;
}

std::optional<PlistValue> FromBus(const QVariant& value, int level);

// Reading a container off the wire moves into it; the matching end call must follow on
// every path or the reader of the enclosing level is lost.
std::optional<PlistValue> ArrayFromWire(const QDBusArgument& arg, int level) {
  std::optional<PlistValue> result;
  arg.beginArray();
  if (level < kMaxPlistDBusNesting) {
    PlistArray out;
    bool ok = true;
    while (ok && !arg.atEnd()) {
      std::optional<PlistValue> item = FromBus(arg.asVariant(), level + 1);
      if (item)
        out.push_back(std::move(*item));
      else
        ok = false;
    }
    if (ok) result = PlistValue(std::move(out));
  }
  arg.endArray();
  return result;
}

std::optional<PlistValue> MapFromWire(const QDBusArgument& arg, int level) {
  std::optional<PlistValue> result;
  arg.beginMap();
  if (level < kMaxPlistDBusNesting) {
    PlistDict out;
    bool ok = true;
    while (ok && !arg.atEnd()) {
      arg.beginMapEntry();
      QVariant key = arg.asVariant();
      if (key.metaType().id() != QMetaType::QString) {
        ok = false;
      } else {
        std::optional<PlistValue> item = FromBus(arg.asVariant(), level + 1);
        if (item)
          out.insert_or_assign(key.toString().toStdString(), std::move(*item));
        else
          ok = false;
      }
      arg.endMapEntry();
    }
    if (ok) result = PlistValue(std::move(out));
  }
  arg.endMap();
  return result;
}

std::optional<PlistValue> FromWire(const QDBusArgument& arg, int level) {
  switch (arg.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
      return FromBus(arg.asVariant(), level);
    case QDBusArgument::ArrayType:
      if (arg.currentSignature() == QLatin1String("ay")) {
        QByteArray bytes;
        arg >> bytes;
        return FromBus(QVariant(bytes), level);
      }
      return ArrayFromWire(arg, level);
    case QDBusArgument::MapType:
      return MapFromWire(arg, level);
    default:
      return std::nullopt;
  }
}

std::optional<PlistValue> FromBus(const QVariant& value, int level) {
  const int type = value.metaType().id();
  switch (type) {
    case QMetaType::Bool:
      return PlistValue(value.toBool());
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
      return PlistValue(static_cast<int64_t>(value.toLongLong()));
    case QMetaType::ULongLong: {
      qulonglong n = value.toULongLong();
      if (n > static_cast<qulonglong>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return PlistValue(static_cast<int64_t>(n));
    }
    case QMetaType::Double:
      return PlistValue(value.toDouble());
    case QMetaType::QString:
      return PlistValue(value.toString().toStdString());
    case QMetaType::QByteArray: {
      QByteArray bytes = value.toByteArray();
      return PlistValue(PlistData(bytes.begin(), bytes.end()));
    }
    case QMetaType::QStringList: {
      if (level >= kMaxPlistDBusNesting) return std::nullopt;
      PlistArray out;
      for (const QString& s : value.toStringList()) out.emplace_back(s.toStdString());
      return PlistValue(std::move(out));
    }
    case QMetaType::QVariantList: {
      if (level >= kMaxPlistDBusNesting) return std::nullopt;
      PlistArray out;
      for (const QVariant& item : value.toList()) {
        std::optional<PlistValue> v = FromBus(item, level + 1);
        if (!v) return std::nullopt;
        out.push_back(std::move(*v));
      }
      return PlistValue(std::move(out));
    }
    case QMetaType::QVariantMap: {
      if (level >= kMaxPlistDBusNesting) return std::nullopt;
      const QVariantMap map = value.toMap();
      PlistDict out;
      for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        std::optional<PlistValue> v = FromBus(it.value(), level + 1);
        if (!v) return std::nullopt;
        out.insert_or_assign(it.key().toStdString(), std::move(*v));
      }
      return PlistValue(std::move(out));
    }
    default:
      break;
  }
  if (type == qMetaTypeId<QDBusVariant>()) return FromBus(value.value<QDBusVariant>().variant(), level);
  if (type == qMetaTypeId<QDBusArgument>()) return FromWire(value.value<QDBusArgument>(), level);
  return std::nullopt;
}

}  // namespace

std::optional<QVariant> PlistToDBus(const PlistValue& value) { return ToBus(value, 0); }

std::optional<QVariantMap> PlistDictToDBus(const PlistDict& dict) { return DictToBus(dict, 0); }

std::optional<PlistValue> PlistFromDBus(const QVariant& value) { return FromBus(value, 0); }

std::optional<PlistDict> PlistDictFromDBus(const QVariant& value) {
  // The outermost dictionary does not count as a nesting level.
  std::optional<PlistValue> v = FromBus(value, -1);
  if (!v || !v->IsDict()) return std::nullopt;
  return std::move(*v->AsDict());
}
