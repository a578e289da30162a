#pragma once

#include <cstdint>
#include <vector>

#include "PlistValue.h"

// The shape shared by the board's lists: the dictionaries as read and one record per
// dictionary, in the same order. Record offers SetWithDic(const PlistDict&) and
// GetDic() (its refreshed dictionary). Elements that are not dictionaries are skipped.
template <class Record>
class DictRecordList {
 public:
  // nullptr empties the list.
  void SetWithArray(const PlistArray* array) {
    m_DicArray.clear();
    records_.clear();
    if (!array) return;
    for (const PlistValue& item : *array) {
      const PlistDict* dic = item.AsDict();
      if (!dic) continue;
      m_DicArray.push_back(item);
      records_.emplace_back().SetWithDic(*dic);
    }
  }
  // Rebuilds the dictionaries from the records.
  void ReloadData() {
    m_DicArray.clear();
    m_DicArray.reserve(records_.size());
    for (Record& record : records_) m_DicArray.emplace_back(record.GetDic());
  }
  const PlistArray& GetDicArray() {
    ReloadData();
    return m_DicArray;
  }

 protected:
  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  Record* At(int32_t position) {
    if (position < 0 || position >= Count()) return nullptr;
    return &records_[static_cast<size_t>(position)];
  }
  const Record* At(int32_t position) const {
    if (position < 0 || position >= Count()) return nullptr;
    return &records_[static_cast<size_t>(position)];
  }
  std::vector<Record>& Records() { return records_; }
  const std::vector<Record>& Records() const { return records_; }

 private:
  PlistArray m_DicArray;
  std::vector<Record> records_;
};
