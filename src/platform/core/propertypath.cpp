/*
 * Follows a dotted path by letting Step move the current object across each middle segment, then
 * looks up the last segment without reading its value; a failing segment ends the walk with
 * Instance and Prop still null.
 */
#include "platform/core/propertypath.h"

#include "platform/core/collection.h"
#include "platform/core/sysutils.h"

namespace qk {

namespace {

// The object one middle segment leads to from current, or the reason it
// leads nowhere.
TPropPathStatus Step(TObject*& current, StringView segment, String& name) {
  auto bracket = segment.find(u'[');
  const TPropInfo* prop = bracket != StringView::npos ? GetPropInfo(current, segment.substr(0, bracket)) : nullptr;
  // "Columns[2]" is tried as "Columns" first; if that is unknown, the whole segment counts as a
  // name and no index applies.
  if (!prop) {
    prop = GetPropInfo(current, segment);
    bracket = StringView::npos;
  }
  name = String(bracket == StringView::npos ? segment : segment.substr(0, bracket));
  if (!prop) return TPropPathStatus::UnknownProperty;
  if (prop->Kind() != tkClass || !prop->HasGetProc()) return TPropPathStatus::NotAnObject;
  TObject* value = GetObjectProp(current, prop);
  if (!value) return TPropPathStatus::NotAnObject;
  auto collection = As<TCollection>(value);
  if (collection && bracket != StringView::npos) {
    StringView index = segment.substr(bracket + 1);
    index = index.substr(0, index.find(u']'));
    value = collection->Items(StrToInt(index));
  }
  // Moves on only after success, so a failed step leaves current alone.
  current = value;
  return TPropPathStatus::Resolved;
}

}  // namespace

TPropPathTarget ResolvePropPath(TObject* root, StringView path) {
  TPropPathTarget target;
  TObject* current = root;
  for (auto dot = path.find(u'.'); dot != StringView::npos; dot = path.find(u'.')) {
    target.Status = Step(current, path.substr(0, dot), target.Name);
    if (target.Status != TPropPathStatus::Resolved) return target;
    path.remove_prefix(dot + 1);
  }
  // A path without a dot skips the loop, which makes root itself the holder.
  target.Instance = current;
  target.Name = String(path);
  target.Prop = GetPropInfo(current, path);
  return target;
}

}  // namespace qk
