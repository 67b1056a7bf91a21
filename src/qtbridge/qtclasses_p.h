// The classes of Qt objects as the containers see them, described from their
// meta-objects: the table's texts of each class along the meta-object's
// superclass chain, and its other plain properties (numbers, Booleans,
// enumerations) for extended translations. Described once per meta-object
// and kept for the program's life.
#pragma once

#include "platform/core/object.h"
#include "qtforms/qttexts.h"

#include <QMetaObject>

namespace qk::qtbridge {

// The class of objects with that meta-object.
TClass QtClassOf(const QMetaObject* metaObject);
// The class of a window's owner form: its meta-object's class, or, when the
// owner class differs from it (a window of a general Qt class known by its
// object name), a class of that name deriving from it.
TClass QtFormClassOf(const QMetaObject* metaObject, const String& ownerClass);
// The class of a collection's items, with `columns` columns of cells for the kinds that have them.
TClass QtItemClassOf(qtforms::TQtTextKind kind, int columns);

// The table's nearest class along the meta-object's superclass chain.
const qtforms::TQtClass* NearestQtClass(const QMetaObject* metaObject);
// Objects of the class publish texts (widgets and actions; not layouts).
bool PublishesTexts(const QMetaObject* metaObject);
// The text an object shows as its caption (a label's or button's text, a
// group box's or menu's title, an action's text), for telling a user which
// object it is.
String MainTextOf(const QObject* object);

}  // namespace qk::qtbridge
