// Dotted property paths ("Font.Name", "Properties.X", "Columns[2].Caption"):
// the walk from an object through its object-valued published properties,
// and through collection items by index, to the object that holds the last
// segment's property. Form streams name nested properties this way, and the
// translation containers and stored settings keep values under such paths;
// they all walk them here so that they accept the same paths.
#pragma once

#include "platform/core/object.h"
#include "platform/core/rtti.h"

namespace qk {

// How far a walk got (TPropPathTarget::Status).
enum class TPropPathStatus {
  Resolved,         // the holder of the last segment was reached
  UnknownProperty,  // a middle segment names no published property
  NotAnObject,      // a middle segment's property holds no object (not an
                    // object property, unreadable, or empty)
};

// What ResolvePropPath found.
struct TPropPathTarget {
  TPropPathStatus Status = TPropPathStatus::Resolved;
  // The object holding the last segment's property; nullptr unless resolved.
  TObject* Instance = nullptr;
  // The last segment's property of Instance; nullptr when it has none of
  // that name (the name may still be extra data the object streams).
  const TPropInfo* Prop = nullptr;
  // The last segment, or the property name of the segment that failed.
  String Name;
};

// Walks path from root. Every segment but the last names an object-valued
// property of the object reached so far; "Name[i]" on a collection property
// goes on at the collection's item i (a collection without an index goes
// on at the collection itself; an index on another object is ignored).
// Names compare case-insensitively for A to Z.
// Raises EConvertError for an index that is not a number and EListError
// "List index out of bounds (%d)" for one the collection does not have.
TPropPathTarget ResolvePropPath(TObject* root, StringView path);

}  // namespace qk
