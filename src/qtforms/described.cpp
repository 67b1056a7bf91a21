/*
 * Turns rows of the table of Qt texts into property declarations built at run time. Each row gives
 * the name and, by its kind, the type; the caller's TQtTextAccess supplies the accessor that reads
 * and writes the value.
 */
#include "qtforms/described.h"

#include "platform/core/graphics.h"
#include "platform/core/strings.h"

namespace qk::qtforms {

QK_IMPLEMENT_CLASS(TDescribedComponent)
QK_IMPLEMENT_CLASS(TDescribedItem)

const TTypeInfo* PublishedType(TQtTextKind kind) {
  if (IsStringKind(kind)) return TypeInfoOf<String>();
  if (kind == TQtTextKind::Font) return TFont::StaticClass()->TypeInfo();
  if (IsListKind(kind)) return TStrings::StaticClass()->TypeInfo();
  // Reached by whatever is no string, font or list, so a new kind not added to those tests is
  // published as a collection.
  return TCollection::StaticClass()->TypeInfo();
}

TPublishedDecls TextDecls(const TQtClass& cls, const TQtTextAccess& access) {
  TPublishedDecls decls;
  for (const TQtText& text : cls.Texts)
    decls.Properties.push_back(
        std::make_unique<TPropInfo>(String(text.Published), PublishedType(text.Kind), access.Text(text)));
  return decls;
}

std::unique_ptr<TClassInfo> DescribeItemClass(TQtTextKind kind, int columns, const TQtTextAccess& access) {
  TPublishedDecls decls;
  for (const TQtItemField& field : ItemFields(kind, columns))
    decls.Properties.push_back(std::make_unique<TPropInfo>(field.Name, TypeInfoOf<String>(), access.Field(kind, field)));
  // The name leaves out the column count: item classes made for two and for three columns are both
  // called TQtItemRow.
  const char16_t* name = HasColumns(kind)              ? u"TQtItemRow"
                         : kind == TQtTextKind::TabPages     ? u"TQtTab"
                         : kind == TQtTextKind::ToolBoxPages ? u"TQtToolBoxPage"
                                                             : u"TQtHeaderSection";
  return std::make_unique<TClassInfo>(name, TDescribedItem::StaticClass(), std::move(decls));
}

}  // namespace qk::qtforms
