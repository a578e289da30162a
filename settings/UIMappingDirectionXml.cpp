#include "UIMappingDirectionXml.h"

#include "PlistStrings.h"

namespace settings {

bool UIMappingDirectionXml::HasDirection(std::string_view direction) const {
  return HoldsString(m_MappingDirectionArray, direction);
}

}  // namespace settings
