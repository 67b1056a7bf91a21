// A Designer form as the containers see a form: the window the form makes as
// owner (its class the form's <class>) and its named widgets and actions as
// components, their classes described from the table of Qt's texts, so that
// a container collects from a .ui file what it collects from the window
// QUiLoader or uic makes of it at run time.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/component.h"
#include "qtforms/qttexts.h"
#include "uiforms/uiform.h"

#include <map>
#include <memory>

namespace qk::uiforms {

// What qklang extract-ui builds from a .ui form before a container's list
// building runs on its Owner.
class TUiFormComponents {
public:
  // The form must outlive this object.
  explicit TUiFormComponents(const TUiForm& form);
  ~TUiFormComponents();
  TUiFormComponents(const TUiFormComponents&) = delete;
  TUiFormComponents& operator=(const TUiFormComponents&) = delete;

  // The owner form; a container made on it collects the form's texts.
  TComponent& Owner() const { return *FOwner; }

private:
  // The described class of a Qt or custom widget class; a class the form
  // says nothing of is a QWidget.
  TClass ClassOf(const String& className, int depth = 0);
  TClass ItemClass(qtforms::TQtTextKind kind, int columns);
  const qtforms::TQtClass* NearestQtClass(TClass cls) const;
  bool PublishesTexts(TClass cls) const;
  void AddComponents(const TUiObject& form);
  void FillTexts(TComponent& component);
  std::unique_ptr<TCollection> MakeCollection(const TUiObject& object, qtforms::TQtTextKind kind);

  const TUiForm& FForm;
  // Declared first, so that they outlive the components of their classes.
  std::map<String, std::unique_ptr<TClassInfo>> FClasses;
  std::map<std::pair<qtforms::TQtTextKind, int>, std::unique_ptr<TClassInfo>> FItemClasses;
  std::unique_ptr<TClassInfo> FFormClass;
  std::unique_ptr<TComponent> FOwner;
};

}  // namespace qk::uiforms
