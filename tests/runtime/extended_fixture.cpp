/*
 * Registers class information for the fixture's types, so that paths such as
 * kinds.Header.Columns[2].Caption can be resolved by published name.
 */
#include "extended_fixture.h"

#include "platform/core/published.h"

namespace qk::test {

// A nullptr setter leaves the property without a way to assign it; a nested object such as Font is
// changed through its own properties instead. PopupMenu publishes the field Popup, so a path has
// to use the published name.
QK_IMPLEMENT_CLASS(TKindColumn, Prop(u"Font", &TKindColumn::Font, nullptr),
                   Prop(u"Width", &TKindColumn::Width), Prop(u"Caption", &TKindColumn::Caption))
QK_IMPLEMENT_CLASS(TKindHeader, Prop(u"Columns", &TKindHeader::Columns, nullptr),
                   Prop(u"Height", &TKindHeader::Height))
QK_IMPLEMENT_CLASS(TKinds, Prop(u"Header", &TKinds::Header, nullptr),
                   Prop(u"Lines", &TKinds::Lines, nullptr), Prop(u"NoLines", &TKinds::NoLines, nullptr),
                   Prop(u"Fixed", &TKinds::Fixed, nullptr),
                   Prop(u"Refusing", &TKinds::Refusing, &TKinds::SetRefusing),
                   Prop(u"Count", &TKinds::Count), Prop(u"Letter", &TKinds::Letter),
                   Prop(u"Ansi", &TKinds::Ansi), Prop(u"Shape", &TKinds::Shape),
                   Prop(u"Options", &TKinds::Options), Prop(u"Flag", &TKinds::Flag),
                   Prop(u"Ratio", &TKinds::Ratio), Prop(u"Big", &TKinds::Big),
                   Prop(u"Caption", &TKinds::Caption), Prop(u"PopupMenu", &TKinds::Popup))
QK_IMPLEMENT_CLASS(TfrmExtended)

}  // namespace qk::test
