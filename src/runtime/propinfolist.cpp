/*
 * Collects the published properties of an object and narrows them down, for example to those it
 * shares with another object. The list holds pointers to the platform's descriptors and does not
 * own them, so Delete removes an entry and frees nothing.
 */
#include "runtime/propinfolist.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

namespace qk {

TqkPropInfoList::TqkPropInfoList(const TObject* object, TTypeKinds filter) {
  if (!object) throw Exception(u"NIL passed as AObject in TqkPropInfoList.Create!");
  // The platform gives published-property information to persistent classes only.
  if (!object->Is<TPersistent>()) throw Exception(u"AObject.ClassInfo is NIL in TqkPropInfoList.Create!");
  FList = GetPropList(object, filter);
}

const TPropInfo* TqkPropInfoList::Get(int index) const {
  if (index < 0 || index >= Count()) throw EListError(ListIndexOutOfBoundsText(index));
  return FList[static_cast<size_t>(index)];
}

bool TqkPropInfoList::Contains(const TPropInfo* prop) const {
  // Type and name are compared, not addresses, so properties declared separately in two classes
  // can match.
  for (const TPropInfo* own : FList)
    if (own->PropType() == prop->PropType() && SameText(own->Name(), prop->Name())) return true;
  return false;
}

const TPropInfo* TqkPropInfoList::Find(StringView name) const {
  for (const TPropInfo* own : FList)
    if (SameText(own->Name(), name)) return own;
  return nullptr;
}

void TqkPropInfoList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(ListIndexOutOfBoundsText(index));
  FList.erase(FList.begin() + index);
}

void TqkPropInfoList::Intersect(const TqkPropInfoList& list) {
  // Runs from the end because Delete moves later entries down; going forward would skip the one
  // after each deletion.
  for (int i = Count() - 1; i >= 0; --i)
    if (!list.Contains(FList[static_cast<size_t>(i)])) Delete(i);
}

}  // namespace qk
