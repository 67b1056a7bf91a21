// The published properties of one object, filtered by kind, as a list the
// container can search, shrink and intersect with another object's.
#pragma once

#include "platform/core/rtti.h"

#include <vector>

namespace qk {

// Taken once from the object's class: the descriptors are the class's own
// and outlive the object, which the list does not keep.
class TqkPropInfoList {
public:
  // Raises "NIL passed as AObject in TqkPropInfoList.Create!" without an
  // object and "AObject.ClassInfo is NIL in TqkPropInfoList.Create!" for an
  // object that carries no published-property information (not persistent).
  TqkPropInfoList(const TObject* object, TTypeKinds filter);

  int Count() const { return static_cast<int>(FList.size()); }
  const TPropInfo* Get(int index) const;  // EListError outside the list
  const String& GetNames(int index) const { return Get(index)->Name(); }  // the property's name
  // An entry of the same type and name (compared case-insensitively for A to Z).
  bool Contains(const TPropInfo* prop) const;
  // The first descriptor of that name, or nullptr.
  const TPropInfo* Find(StringView name) const;
  void Delete(int index);  // EListError outside the list
  // Keeps only the descriptors that list contains.
  void Intersect(const TqkPropInfoList& list);

private:
  std::vector<const TPropInfo*> FList;
};

}  // namespace qk
