/*
 * Registers the run-time type information of the two sample classes, tying property names to
 * getters, setters or bare fields, with their defaults and stored rules. It also keeps the buddy
 * link, a plain pointer from one sample to another. SetBuddy asks the buddy for a free
 * notification, and Notification clears the pointer when that notice arrives, so the two must stay
 * in step.
 */
#include "sample_components.h"

#include "platform/core/published.h"

namespace qk::test {

// Pairs each named value with its identifier: 0 with scBlack and 0xFF with scRed, matching the
// constants in the header.
static const TIdentMapEntry SampleColorIdents[] = {{0, u"scBlack"}, {0xFF, u"scRed"}};
QK_IMPLEMENT_INTEGER_TYPE(TSampleColor, SampleColorIdents)

QK_IMPLEMENT_CLASS(TSample,
                   Prop(u"Caption", &TSample::Caption, &TSample::SetCaption),
                   Prop(u"Count", &TSample::Count, &TSample::SetCount).Default(0),
                   Prop(u"WideChar", &TSample::FWideChar),
                   Prop(u"AnsiChar", &TSample::FAnsiChar),
                   Prop(u"Pitch", &TSample::FPitch).Default(spDefault),
                   Prop(u"Enabled", &TSample::FEnabled).Default(true),
                   Prop(u"Styles", &TSample::FStyles).Default({}),
                   Prop(u"Ratio", &TSample::FRatio),
                   Prop(u"Big", &TSample::FBig),
                   Prop(u"Short", &TSample::FShort).As<tkString>(),
                   Prop(u"Long", &TSample::FLong).As<tkLString>(),
                   Prop(u"Wide", &TSample::FWide).As<tkWString>(),
                   Prop(u"Color", &TSample::FColor),
                   Prop(u"Buddy", &TSample::Buddy, &TSample::SetBuddy),
                   Prop(u"Size", &TSample::Size, nullptr).Stored(&TSample::IsSizeStored),
                   Prop(u"Log", nullptr, &TSample::SetLog),
                   Prop(u"OnChange", &TSample::OnChange),
                   Prop(u"OnValue", &TSample::OnValue),
                   Method(u"HandleChange", &TSample::HandleChange),
                   Method(u"HandleValue", &TSample::HandleValue))

QK_IMPLEMENT_CLASS(TSampleChild,
                   Prop(u"Extra", &TSampleChild::Extra, &TSampleChild::SetExtra),
                   Prop(u"count", &TSampleChild::Count, &TSampleChild::SetCount).Default(5))

void TSample::SetBuddy(TSample* value) {
  if (value == FBuddy) return;
  // Withdraw from the old buddy before the field is overwritten, as it can't be reached
  // afterwards. The destructor calls SetBuddy(nullptr) for this step alone.
  if (FBuddy) FBuddy->RemoveFreeNotification(this);
  FBuddy = value;
  if (FBuddy) FBuddy->FreeNotification(this);
}

void TSample::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Other components can be reported here too, so the pointer is compared before it is cleared.
  if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
}

}  // namespace qk::test
